# The game's tunes: each ABC score in assets/music rendered by tools/render-music (abc2midi,
# FluidSynth with Debian's General MIDI soundfont, LAME) into a looping MP3 and a note of its
# length and levels. A tune is rendered again only when its score or the renderer changes.
set(SEA_SOUNDFONT /usr/share/sounds/sf2/FluidR3_GM.sf2 CACHE FILEPATH
    "the General MIDI soundfont the tunes are rendered with (fluid-soundfont-gm)")

# Adds the target `target` that renders every score into `out_dir`, with its note in
# `notes_dir`, built with ALL.
function(sea_render_music target root out_dir notes_dir)
  file(GLOB scores CONFIGURE_DEPENDS "${root}/assets/music/*.abc")
  set(renderer "${root}/tools/render-music")
  set(outputs)
  foreach(score ${scores})
    get_filename_component(name "${score}" NAME_WE)
    add_custom_command(
      OUTPUT "${out_dir}/${name}.mp3" "${notes_dir}/${name}.json"
      COMMAND "${renderer}" --soundfont "${SEA_SOUNDFONT}" --out "${out_dir}" --notes "${notes_dir}"
              "${score}"
      DEPENDS "${score}" "${renderer}"
      COMMENT "Rendering the tune ${name}"
      VERBATIM)
    list(APPEND outputs "${out_dir}/${name}.mp3" "${notes_dir}/${name}.json")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

# In the desktop build: the tunes go to <build>/music, where the game and the tests find them.
if(TARGET sea-escape)
  set(SEA_MUSIC_DIR "${CMAKE_BINARY_DIR}/music")
  sea_render_music(sea_music "${CMAKE_SOURCE_DIR}" "${SEA_MUSIC_DIR}" "${SEA_MUSIC_DIR}")
  pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
  target_link_libraries(sea_sdl PUBLIC PkgConfig::MPG123)
  target_compile_definitions(sea-escape PRIVATE SEA_MUSIC_DIR="${SEA_MUSIC_DIR}")
  target_compile_definitions(sea_test_support PUBLIC SEA_MUSIC_DIR="${SEA_MUSIC_DIR}")
  add_dependencies(sea-escape sea_music)
endif()
