# The game's six sounds and the MIDI module's test file, each levelled by its
# EBU R128 loudness; the game itself never measures loudness.
pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128)
# The composing, synthesis and levelling code apart from the program, so the
# sound files' test can measure the parts the music is mixed from.
add_library(sound_tools STATIC
  ${CMAKE_CURRENT_LIST_DIR}/compose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compose_music.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loudness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/midi_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music_mix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/score.cpp
  ${CMAKE_CURRENT_LIST_DIR}/true_peak.cpp)
target_link_libraries(sound_tools PUBLIC thalryn_core PkgConfig::EBUR128)
add_executable(make_sounds ${CMAKE_CURRENT_LIST_DIR}/make_sounds.cpp)
target_link_libraries(make_sounds PRIVATE sound_tools)

set(THALRYN_SOUND_FILES
  ${CMAKE_BINARY_DIR}/Combat_Skirmish.wav
  ${CMAKE_BINARY_DIR}/Combat_BattleWon.wav
  ${CMAKE_BINARY_DIR}/Combat_BattleLost.wav
  ${CMAKE_BINARY_DIR}/Unit_ArmyMove.wav
  ${CMAKE_BINARY_DIR}/Unit_ArmySelected.wav
  ${CMAKE_BINARY_DIR}/CROSS_OR_CROWN.wav
  ${CMAKE_BINARY_DIR}/Test_Phrase.mid)
add_custom_command(
  OUTPUT ${THALRYN_SOUND_FILES}
  COMMAND make_sounds ${CMAKE_BINARY_DIR}
  DEPENDS make_sounds
  COMMENT "Composing and rendering the game's sounds")
add_custom_target(sound_files DEPENDS ${THALRYN_SOUND_FILES})
add_dependencies(game_data sound_files)
# The MIDI file is the tests' own; the game loads none.
set(game_sound_files ${THALRYN_SOUND_FILES})
list(FILTER game_sound_files INCLUDE REGEX "\\.wav$")
install(FILES ${game_sound_files} DESTINATION ${THALRYN_INSTALL_DATADIR})
