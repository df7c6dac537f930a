# The layers' rule (app -> ui -> player -> platform, and nothing above the player control reaches
# into it) is kept by the build. Sources include by paths from the top of the tree
# ("platform/com/Types.h"), but no target sees the top of the tree: each library offers its users a
# directory of its own in the build tree that holds a link to its folder and nothing else, so a
# header of a library a target does not link is not found.
function(kavrel_offer_headers target)
  set(root ${CMAKE_BINARY_DIR}/offered/${target})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# libmpv's headers are for the engine's own sources (engine/*.cpp of the player control, marked by
# kavrel_engine_sources): everything above it sees only the engine's types. Every target of the tree
# finds, ahead of libmpv's own, a header of each of their names that stops the compiler anywhere
# else and includes the real one there.
set(KAVREL_ENGINE_ONLY_ERROR "libmpv's headers are for engine/*.cpp only")
function(kavrel_hide_engine_headers)
  find_path(KAVREL_MPV_HEADERS mpv/client.h HINTS ${MPV_INCLUDE_DIRS} REQUIRED)
  file(GLOB headers RELATIVE ${KAVREL_MPV_HEADERS} ${KAVREL_MPV_HEADERS}/mpv/*.h)
  set(root ${CMAKE_BINARY_DIR}/engine-only)
  foreach(header IN LISTS headers)
    file(CONFIGURE OUTPUT ${root}/${header} @ONLY CONTENT "#pragma once
#ifndef KAVREL_ENGINE_SOURCE
#error \"${KAVREL_ENGINE_ONLY_ERROR}\"
#endif
#include \"${KAVREL_MPV_HEADERS}/${header}\"
")
  endforeach()
  include_directories(BEFORE ${root})
endfunction()

# Marks `target`'s sources engine/*.cpp as the engine's own.
function(kavrel_engine_sources target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "^engine/[^/]+\\.cpp$")
  set_property(SOURCE ${sources} APPEND PROPERTY COMPILE_DEFINITIONS KAVREL_ENGINE_SOURCE)
endfunction()
