# Run by CPack on the staged package, before it is packed: the executable
# goes from <prefix>/bin to <prefix>/games, where Debian keeps games.
set(prefix "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${prefix}/bin/thalryn")
  message(FATAL_ERROR "no ${prefix}/bin/thalryn to move to ${prefix}/games")
endif()
file(MAKE_DIRECTORY "${prefix}/games")
file(RENAME "${prefix}/bin/thalryn" "${prefix}/games/thalryn")
file(GLOB left "${prefix}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${prefix}/bin")
endif()
