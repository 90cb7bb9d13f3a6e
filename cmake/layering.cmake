# The layering, kept by the include path: a library of src/ is compiled with an include folder
# that holds links to the folders of src/ it may use, and nothing else. An include of a folder
# outside them fails to compile, naming the file and the include.

# Makes the include folder of <target> in the build folder, with a link for each folder of src/
# in SEES (for example "host" or "backends/portable"); its path goes to <out>.
function(sea_include_root target out)
  cmake_parse_arguments(ARG "" "" "SEES" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  # Links left by an earlier configure would keep folders reachable: start afresh (this removes
  # the links, never what they point to).
  file(REMOVE_RECURSE ${root})
  foreach(dir ${ARG_SEES})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${dir})
      message(FATAL_ERROR "${target} sees src/${dir}, which is not a folder")
    endif()
    get_filename_component(parent ${root}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# A test that the include path of <target> reaches each header of REACHES and none of UNREACHABLE,
# and that no source in its FOLDERS of src/ includes a path that climbs out of its folder ("../"),
# the one way around the include path.
function(sea_layering_test target)
  cmake_parse_arguments(ARG "" "" "FOLDERS;REACHES;UNREACHABLE" ${ARGN})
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
endfunction()
