# The WebAssembly build's libraries. Emscripten brings OpenAL (on Web Audio),
# WebGL 2 and its C library; the header-only libraries come from the same
# Debian packages as on the desktop; Bullet is compiled from its source
# (cmake/Bullet.cmake). Targets keep the desktop's names so that the modules'
# CMakeLists read the same on both.

# Only the few header folders the game uses are linked into one folder of the
# build: adding the whole system include folder would mix the host's C library
# headers into the WebAssembly build.
set(ZORBEL_HOST_HEADERS ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${ZORBEL_HOST_HEADERS})
function(zorbel_host_header_dir name probe)
  find_path(ZORBEL_HOST_${name}_DIR ${probe} PATHS /usr/include /usr/local/include
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  if(NOT EXISTS ${ZORBEL_HOST_HEADERS}/${name})
    file(CREATE_LINK ${ZORBEL_HOST_${name}_DIR}/${name} ${ZORBEL_HOST_HEADERS}/${name} SYMBOLIC)
  endif()
endfunction()
zorbel_host_header_dir(glm glm/glm.hpp)
zorbel_host_header_dir(nlohmann nlohmann/json.hpp)
zorbel_host_header_dir(tweeny tweeny/tweeny.h)
zorbel_host_header_dir(stb stb/stb_truetype.h)

add_library(zorbel_web_host_headers INTERFACE)
target_include_directories(zorbel_web_host_headers SYSTEM INTERFACE ${ZORBEL_HOST_HEADERS})

add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_link_libraries(glm::glm INTERFACE zorbel_web_host_headers)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_link_libraries(nlohmann_json::nlohmann_json INTERFACE zorbel_web_host_headers)

# Single-threaded in the browser: the game never starts a thread.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

add_library(zorbel_tweeny INTERFACE)
add_library(zorbel::tweeny ALIAS zorbel_tweeny)
target_link_libraries(zorbel_tweeny INTERFACE zorbel_web_host_headers)

# Debian links stb as a shared library; here its implementations are compiled
# once from the same headers (src/engine/platform/web/stb_implementations.c).
add_library(zorbel_web_stb STATIC ${PROJECT_SOURCE_DIR}/src/engine/platform/web/stb_implementations.c)
target_include_directories(zorbel_web_stb SYSTEM PUBLIC ${ZORBEL_HOST_HEADERS}/stb)
target_compile_options(zorbel_web_stb PRIVATE -w)
add_library(PkgConfig::STB INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::STB INTERFACE zorbel_web_stb)

add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(OpenAL::OpenAL INTERFACE openal)

add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::GLESV2 INTERFACE -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

include(${CMAKE_CURRENT_LIST_DIR}/Bullet.cmake)

# The game catches exceptions (JSON parsing, callbacks); the browser build
# keeps them on, in every object and in the link (cmake/WebSite.cmake).
add_compile_options(-fexceptions)
# Emscripten's C++ library keeps the coroutine types under std::experimental;
# src/engine/platform/web/compat gives them their standard header.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/src/engine/platform/web/compat)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
