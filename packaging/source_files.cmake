# Read by cpack before it makes a package. For the source package it stages
# exactly the files that git tracks, so that nothing untracked (a build tree,
# an editor's backup) can reach the release. Outside a git checkout (in an
# unpacked release, say) the whole source tree goes, less .git and build/.

if(NOT CPACK_INSTALLED_DIRECTORIES)
  return()  # a binary package: the install rules decide its contents
endif()

execute_process(
  COMMAND git -C "${CPACK_HASHDEMO_SOURCE_DIR}" ls-files
  OUTPUT_VARIABLE tracked
  RESULT_VARIABLE status
  ERROR_QUIET)
if(NOT status EQUAL 0)
  return()
endif()

set(staged "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/tracked-files")
file(REMOVE_RECURSE "${staged}")
string(REPLACE "\n" ";" tracked "${tracked}")
foreach(path IN LISTS tracked)
  # A tracked file deleted in the working tree is not part of it any more.
  if(path AND EXISTS "${CPACK_HASHDEMO_SOURCE_DIR}/${path}")
    get_filename_component(directory "${path}" DIRECTORY)
    file(COPY "${CPACK_HASHDEMO_SOURCE_DIR}/${path}"
         DESTINATION "${staged}/${directory}")
  endif()
endforeach()
set(CPACK_INSTALLED_DIRECTORIES "${staged};/")
# The list is exact: none of the fallback's patterns applies to it.
set(CPACK_IGNORE_FILES "")
