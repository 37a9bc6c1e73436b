# The browser build's static site, build/web/site: our page, the game's .js
# and .wasm, its packed assets (.data), the web app manifest with the game's
# icons, and a service worker that keeps all of it for offline visits.
#
# The media (sounds, pictures, icons) are made by our tools on the desktop
# build (ZORBEL_HOST_ASSET_DIR, built first by `make web`); the fonts are the
# Debian font the desktop draws with.
set(ZORBEL_HOST_ASSET_DIR "${PROJECT_SOURCE_DIR}/build/release/assets" CACHE PATH
  "The desktop build's asset folder, with the generated media")
if(NOT EXISTS ${ZORBEL_HOST_ASSET_DIR}/Icons)
  message(FATAL_ERROR "No generated media in ${ZORBEL_HOST_ASSET_DIR}: build the desktop's media first (make web does)")
endif()
find_path(ZORBEL_WEB_FONT_DIR DejaVuSans.ttf
  PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(ZORBEL_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${ZORBEL_SITE_DIR}/icons)
file(GLOB_RECURSE zorbel_web_assets CONFIGURE_DEPENDS ${ZORBEL_HOST_ASSET_DIR}/*)

# The whole program: exceptions are caught by the game, so they are on everywhere.
set(zorbel_web_link_options
  -fexceptions
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${ZORBEL_HOST_ASSET_DIR}@/assets"
  # Sounds left from before they were Ogg Vorbis, in a desktop build folder made back then.
  "SHELL:--exclude-file *.wav"
  "SHELL:--preload-file ${ZORBEL_WEB_FONT_DIR}/DejaVuSans.ttf@/assets/Fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${ZORBEL_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/assets/Fonts/DejaVuSans-Bold.ttf")
target_link_options(zorbel PRIVATE ${zorbel_web_link_options})
target_link_libraries(zorbel PRIVATE openal)
set_target_properties(zorbel PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${ZORBEL_SITE_DIR}
  SUFFIX ".js"
  LINK_DEPENDS "${zorbel_web_assets}")

# The page, the manifest and the icons.
set(zorbel_web_src ${PROJECT_SOURCE_DIR}/packaging/web)
configure_file(${zorbel_web_src}/index.html ${ZORBEL_SITE_DIR}/index.html COPYONLY)
configure_file(${zorbel_web_src}/manifest.webmanifest ${ZORBEL_SITE_DIR}/manifest.webmanifest COPYONLY)
set(zorbel_site_icons)
foreach(size 128 256 512)
  configure_file(${ZORBEL_HOST_ASSET_DIR}/Icons/zorbel_${size}.png ${ZORBEL_SITE_DIR}/icons/zorbel_${size}.png COPYONLY)
  list(APPEND zorbel_site_icons icons/zorbel_${size}.png)
endforeach()

# The service worker names its cache after the files it keeps, so a new build
# replaces the old cache and an unchanged one is not fetched again.
set(zorbel_site_files index.html manifest.webmanifest zorbel.js zorbel.wasm zorbel.data ${zorbel_site_icons})
add_custom_command(TARGET zorbel POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${ZORBEL_SITE_DIR} -DTEMPLATE=${zorbel_web_src}/sw.js.in
    "-DFILES=${zorbel_site_files}" -P ${PROJECT_SOURCE_DIR}/cmake/WriteServiceWorker.cmake
  COMMENT "Writing the service worker"
  VERBATIM)
