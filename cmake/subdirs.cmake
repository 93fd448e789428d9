# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
file(GLOB _suite_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
list(SORT _suite_children)
foreach(_c IN LISTS _suite_children)
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_c} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_c}/CMakeLists.txt)
    add_subdirectory(${_c})
  endif()
endforeach()
