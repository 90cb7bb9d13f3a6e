# Run by CPack on the Debian package's staged files: Debian keeps the programs of games in
# /usr/games. The program finds its data from there just as from /usr/bin.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(MAKE_DIRECTORY ${staged}/games)
file(RENAME ${staged}/bin/sea-escape ${staged}/games/sea-escape)
file(GLOB left ${staged}/bin/*)
if(NOT left)
  file(REMOVE_RECURSE ${staged}/bin)
endif()
