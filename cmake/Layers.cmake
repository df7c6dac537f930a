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
