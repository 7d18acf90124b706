# Each folder under data/help/ is the source of one language's help book: its own pages,
# contents and index, to which help-book adds the command reference generated from the
# same source as tvk.db. The result is orvex_help_<language>.zip beside the program.
file(GLOB help_languages LIST_DIRECTORIES true CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/*)
set(help_zips)
foreach(pages ${help_languages})
  if(NOT IS_DIRECTORY ${pages})
    continue()
  endif()
  get_filename_component(language ${pages} NAME)
  file(GLOB page_sources CONFIGURE_DEPENDS ${pages}/*)
  set(staging ${CMAKE_CURRENT_BINARY_DIR}/help_${language})
  set(list ${CMAKE_CURRENT_BINARY_DIR}/help_${language}.files)
  set(zip ${ORVEX_PROGRAM_DIR}/orvex_help_${language}.zip)
  # Packed under another name first, so a failed build never leaves half a book.
  add_custom_command(
    OUTPUT ${zip}
    COMMAND ${ORVEX_HELP_BOOK} ${ORVEX_COMMAND_SOURCE} ${pages} ${staging} ${list}
    COMMAND ${CMAKE_COMMAND} -E chdir ${staging}
            ${CMAKE_COMMAND} -E tar cf ${zip}.new --format=zip --files-from=${list}
    COMMAND ${CMAKE_COMMAND} -E rename ${zip}.new ${zip}
    DEPENDS ${ORVEX_HELP_BOOK} ${ORVEX_COMMAND_SOURCE} ${page_sources}
    COMMENT "Building the ${language} help book"
    VERBATIM)
  list(APPEND help_zips ${zip})
endforeach()
add_custom_target(help_books ALL DEPENDS ${help_zips})
