# The layering, kept by the include path: a library of src/ is compiled with an include folder
# that holds links to the folders of src/ it may use, and nothing else. An include of a folder
# outside them fails to compile, naming the file and the include. The desktop build and the web
# build (cmake/web/) both take the layers from here.

get_filename_component(SEA_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# The layers, each seeing only those below it: the host interfaces; the runtime; the game logic,
# which sees the host and nothing else; the back-ends, which see the runtime, the code they share
# and their own folder. What puts them together (src/app, the page's app) sees all of src/.
set(sea_game_folders parts flow inventory navigation puzzles hints ads effects)
set(sea_backend_sees host runtime backends/portable)
set(sea_sees_host host)
set(sea_sees_runtime host runtime)
set(sea_sees_game host ${sea_game_folders})
# What back-ends share that uses no SDL: it is built without SDL's headers.
set(sea_sees_portable ${sea_backend_sees})
set(sea_sees_services ${sea_backend_sees} backends/services)
set(sea_sees_driver ${sea_backend_sees} backends/driver)
# The window draws what the simulated services show.
set(sea_sees_sdl ${sea_backend_sees} backends/services backends/sdl)
set(sea_sees_web ${sea_backend_sees} backends/web)

# Makes the include folder of <target> in the build folder, with a link for each folder of src/
# in SEES (for example "host" or "backends/portable"); its path goes to <out>.
function(sea_include_root target out)
  cmake_parse_arguments(ARG "" "" "SEES" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  # Links left by an earlier configure would keep folders reachable: start afresh (this removes
  # the links, never what they point to).
  file(REMOVE_RECURSE ${root})
  foreach(dir ${ARG_SEES})
    if(NOT IS_DIRECTORY ${SEA_SOURCE_ROOT}/src/${dir})
      message(FATAL_ERROR "${target} sees src/${dir}, which is not a folder")
    endif()
    get_filename_component(parent ${root}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${SEA_SOURCE_ROOT}/src/${dir} ${root}/${dir} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Tests that the include path of <target> reaches each header of REACHES and none of UNREACHABLE,
# that no source in its FOLDERS of src/ includes a path that climbs out of its folder ("../"),
# the one way around the include path; and that its code calls nothing defined in a library of
# src/ (made by sea_library) other than itself and those of USES, the way around both: a
# function declared by hand.
function(sea_layering_test target)
  cmake_parse_arguments(ARG "" "" "FOLDERS;REACHES;UNREACHABLE;USES" ${ARGN})
  add_test(NAME layering_${target}
           COMMAND ${CMAKE_COMMAND}
                   -DCOMPILER=${CMAKE_CXX_COMPILER}
                   "-DINCLUDES=$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>"
                   "-DFOLDERS=${ARG_FOLDERS}"
                   "-DREACHES=${ARG_REACHES}"
                   "-DUNREACHABLE=${ARG_UNREACHABLE}"
                   -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                   -DWORK_DIR=${CMAKE_BINARY_DIR}/layering/${target}
                   -P ${CMAKE_SOURCE_DIR}/cmake/layering_check.cmake)
  set_tests_properties(layering_${target} PROPERTIES LABELS layering)

  get_property(libraries GLOBAL PROPERTY SEA_LAYER_LIBRARIES)
  list(REMOVE_ITEM libraries ${target} ${ARG_USES})
  set(uses)
  foreach(library ${ARG_USES})
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND uses $<TARGET_FILE:${library}>)
    endif()
  endforeach()
  set(others)
  foreach(library ${libraries})
    list(APPEND others $<TARGET_FILE:${library}>)
  endforeach()
  add_test(NAME layering_links_${target}
           COMMAND ${Python3_EXECUTABLE} ${SEA_SOURCE_ROOT}/cmake/layering_links.py ${CMAKE_NM}
                   $<TARGET_FILE:${target}> --uses ${uses} --others ${others})
  set_tests_properties(layering_links_${target} PROPERTIES LABELS layering)
endfunction()
