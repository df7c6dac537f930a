# Sanitizer builds of the program and its tests (scripts/sanitize.sh runs them):
#   KAVREL_SANITIZE=address  AddressSanitizer, its leak check and UndefinedBehaviorSanitizer
#   KAVREL_SANITIZE=thread   ThreadSanitizer
# Undefined behaviour stops the program, so a finding fails its test instead of scrolling past.
# -O1: little inlining, so the stack of a report reads like the source.
set(KAVREL_SANITIZE "" CACHE STRING "Sanitizers to build with: address or thread; empty for none")
set_property(CACHE KAVREL_SANITIZE PROPERTY STRINGS "" address thread)

if(KAVREL_SANITIZE STREQUAL "address")
  set(kavrel_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
elseif(KAVREL_SANITIZE STREQUAL "thread")
  set(kavrel_sanitizers -fsanitize=thread)
elseif(NOT KAVREL_SANITIZE STREQUAL "")
  message(FATAL_ERROR "KAVREL_SANITIZE is address, thread or empty, not '${KAVREL_SANITIZE}'")
endif()

if(kavrel_sanitizers)
  add_compile_options(${kavrel_sanitizers} -O1 -fno-omit-frame-pointer)
  add_link_options(${kavrel_sanitizers})
endif()

# In the AddressSanitizer build every program gets a dlclose that keeps libraries loaded (see
# tests/sanitizers/KeepLibrariesLoaded.cpp). Its object goes straight onto each program's link
# line: from an archive it would never be taken, since the sanitizer's runtime, linked first,
# already defines dlclose. Call once every program is defined.
function(kavrel_keep_libraries_loaded)
  if(NOT KAVREL_SANITIZE STREQUAL "address")
    return()
  endif()
  add_library(kavrel_keep_libraries_loaded OBJECT ${CMAKE_SOURCE_DIR}/tests/sanitizers/KeepLibrariesLoaded.cpp)
  set(directories ${CMAKE_SOURCE_DIR})
  while(directories)
    list(POP_FRONT directories directory)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        # Exported, so that the libraries the program loads call it too.
        target_link_libraries(${target} PRIVATE kavrel_keep_libraries_loaded)
        target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
      endif()
    endforeach()
  endwhile()
endfunction()
