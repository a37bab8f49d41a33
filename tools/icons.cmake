# The game's icon at the usual desktop sizes, drawn by make_icons from a
# hero's sprite into <build>/icons/<size>/thalryn.png.
add_executable(make_icons
  ${CMAKE_CURRENT_LIST_DIR}/make_icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures_canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures_units.cpp)
target_include_directories(make_icons PRIVATE ${CMAKE_SOURCE_DIR})

set(THALRYN_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_outputs "")
foreach(size ${THALRYN_ICON_SIZES})
  list(APPEND icon_outputs ${CMAKE_BINARY_DIR}/icons/${size}/thalryn.png)
endforeach()
add_custom_command(OUTPUT ${icon_outputs}
  COMMAND make_icons ${CMAKE_BINARY_DIR}/icons
  DEPENDS make_icons
  COMMENT "Drawing the game's icon")
add_custom_target(icons DEPENDS ${icon_outputs})
add_dependencies(game_data icons)
foreach(size ${THALRYN_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}/thalryn.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
