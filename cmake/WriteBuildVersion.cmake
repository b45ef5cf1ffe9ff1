# Run at build time (cmake -P) by version/CMakeLists.txt: writes OUTPUT defining
# ORBISTA_BUILD_VERSION, and leaves it untouched when the text is the same, so nothing
# recompiles until a commit changes the version.
include(${CMAKE_CURRENT_LIST_DIR}/OrbistaVersion.cmake)
orbista_describe_version(version "${SOURCE_DIR}" "${RELEASE}")
set(text "#pragma once\n#define ORBISTA_BUILD_VERSION \"${version}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
