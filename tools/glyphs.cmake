# The font's glyphs as a C++ table for the browser build, which has no font
# library (platform/web/font_backend.cpp).
add_executable(make_glyphs ${CMAKE_CURRENT_LIST_DIR}/make_glyphs.cpp)
target_link_libraries(make_glyphs PRIVATE thalryn_core)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/glyph_table.inc
  COMMAND make_glyphs ${CMAKE_BINARY_DIR}/glyph_table.inc
  DEPENDS make_glyphs
  COMMENT "Writing the font's glyphs as a table")
add_custom_target(glyph_table DEPENDS ${CMAKE_BINARY_DIR}/glyph_table.inc)
add_dependencies(game_data glyph_table)
