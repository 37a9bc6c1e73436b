# Bullet Physics 3.24, compiled from its source for the WebAssembly build
# (the desktop links Debian's libbullet-dev). The source is fetched the way any
# machine would, pinned by hash; a local copy of the archive takes its place
# when one is given (ZORBEL_BULLET_ARCHIVE, as a cache or environment variable)
# or found in a shared/vendor folder beside the checkout. Nothing of Bullet is
# kept in this repository.
include(FetchContent)

set(ZORBEL_BULLET_URL "https://github.com/bulletphysics/bullet3/archive/refs/tags/3.24.tar.gz")
# The hash of the archive holding the three libraries the game links
# (LinearMath, BulletCollision, BulletDynamics) as it is kept for offline machines.
set(ZORBEL_BULLET_ARCHIVE_SHA256 "e9e20b5eb889cfdbb022a133e37cb51ea3147646fbf3dbcd9775b54f8de69c4f")
# The upstream tag archive has its own hash; give it to pin a download from upstream.
set(ZORBEL_BULLET_UPSTREAM_SHA256 "" CACHE STRING "SHA-256 of Bullet's upstream 3.24 tag archive")

if(NOT ZORBEL_BULLET_ARCHIVE AND DEFINED ENV{ZORBEL_BULLET_ARCHIVE})
  set(ZORBEL_BULLET_ARCHIVE "$ENV{ZORBEL_BULLET_ARCHIVE}")
endif()
if(NOT ZORBEL_BULLET_ARCHIVE)
  # A checkout keeps shared/ beside it; a git worktree one level further up.
  foreach(candidate ${PROJECT_SOURCE_DIR}/../shared ${PROJECT_SOURCE_DIR}/../../shared)
    if(EXISTS ${candidate}/vendor/bullet3-3.24-src.tar.xz)
      get_filename_component(ZORBEL_BULLET_ARCHIVE ${candidate}/vendor/bullet3-3.24-src.tar.xz ABSOLUTE)
      break()
    endif()
  endforeach()
endif()
set(ZORBEL_BULLET_ARCHIVE "${ZORBEL_BULLET_ARCHIVE}" CACHE FILEPATH "A local copy of Bullet's 3.24 source archive")

if(ZORBEL_BULLET_ARCHIVE)
  message(STATUS "Bullet: from the local archive ${ZORBEL_BULLET_ARCHIVE}")
  FetchContent_Declare(zorbel_bullet URL ${ZORBEL_BULLET_ARCHIVE} URL_HASH SHA256=${ZORBEL_BULLET_ARCHIVE_SHA256})
elseif(ZORBEL_BULLET_UPSTREAM_SHA256)
  message(STATUS "Bullet: from ${ZORBEL_BULLET_URL}")
  FetchContent_Declare(zorbel_bullet URL ${ZORBEL_BULLET_URL} URL_HASH SHA256=${ZORBEL_BULLET_UPSTREAM_SHA256})
else()
  message(WARNING "Bullet: no local archive and no ZORBEL_BULLET_UPSTREAM_SHA256; "
    "downloading ${ZORBEL_BULLET_URL} without a pinned hash")
  FetchContent_Declare(zorbel_bullet URL ${ZORBEL_BULLET_URL})
endif()
# Only the source is wanted: Bullet's own build files would build its demos too.
FetchContent_GetProperties(zorbel_bullet)
if(NOT zorbel_bullet_POPULATED)
  FetchContent_Populate(zorbel_bullet)
endif()

set(bullet_src ${zorbel_bullet_SOURCE_DIR}/src)
file(GLOB_RECURSE bullet_sources CONFIGURE_DEPENDS
  ${bullet_src}/LinearMath/*.cpp ${bullet_src}/BulletCollision/*.cpp ${bullet_src}/BulletDynamics/*.cpp)
add_library(zorbel_bullet STATIC ${bullet_sources})
target_include_directories(zorbel_bullet SYSTEM PUBLIC ${bullet_src})
# Third-party code: its warnings are not ours to fix.
target_compile_options(zorbel_bullet PRIVATE -w)
add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::BULLET INTERFACE zorbel_bullet)
