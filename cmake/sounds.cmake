# The game's sounds, made at build time from the sources in assets/sound/ (sox recipes, flite lines,
# a note table) by scripts/make-sound, one command per file so the build makes them side by side and
# remakes only when a source changes. They land in build/<preset>/sounds/, which the asset search
# path reads last: a real file of the same name in --assets or assets/ is played instead.
# scripts/install-deps installs sox, libsox-fmt-mp3, flite and lame.
foreach(tool sox soxi flite lame)
  find_program(PIMBREL_${tool} ${tool})
  if(NOT PIMBREL_${tool})
    message(FATAL_ERROR "${tool} is needed to make the game's sounds: run scripts/install-deps")
  endif()
endforeach()

set(PIMBREL_SOUND_DIR ${CMAKE_BINARY_DIR}/sounds)
set(sound_sources
    ${CMAKE_SOURCE_DIR}/scripts/make-sound ${CMAKE_SOURCE_DIR}/assets/sound-lengths.tsv
    ${CMAKE_SOURCE_DIR}/assets/sound/effects.tsv ${CMAKE_SOURCE_DIR}/assets/sound/voices.tsv
    ${CMAKE_SOURCE_DIR}/assets/sound/music.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sound_sources})

# Every name the lengths table lists, and the music track the note table names.
file(STRINGS ${CMAKE_SOURCE_DIR}/assets/sound-lengths.tsv rows)
list(POP_FRONT rows)
set(sound_names)
foreach(row IN LISTS rows)
  string(REGEX REPLACE "\t.*" "" name "${row}")
  if(name)
    list(APPEND sound_names "${name}")
  endif()
endforeach()
file(STRINGS ${CMAKE_SOURCE_DIR}/assets/sound/music.tsv music_row REGEX "^name\t")
string(REGEX REPLACE "^name\t" "" music_name "${music_row}")
list(APPEND sound_names "${music_name}")

set(sound_files)
foreach(name IN LISTS sound_names)
  set(out "${PIMBREL_SOUND_DIR}/${name}")
  add_custom_command(OUTPUT "${out}"
                     COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-sound ${CMAKE_SOURCE_DIR}/assets "${name}" "${out}"
                     DEPENDS ${sound_sources} VERBATIM)
  list(APPEND sound_files "${out}")
endforeach()
file(MAKE_DIRECTORY ${PIMBREL_SOUND_DIR})
add_custom_target(sounds DEPENDS ${sound_files})
