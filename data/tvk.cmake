# The command reference is kept as reviewable text; the editor reads it as tvk.db beside
# the program. Other tools (the simulated instrument, the help books) read the same text
# through ORVEX_COMMAND_SOURCE, so there is one list of commands.
set(ORVEX_COMMAND_SOURCE ${CMAKE_CURRENT_LIST_DIR}/commands.tvk
    CACHE INTERNAL "The command reference source")

add_custom_command(
  OUTPUT ${ORVEX_PROGRAM_DIR}/tvk.db
  COMMAND ${ORVEX_TVK_BUILD} ${ORVEX_COMMAND_SOURCE} ${ORVEX_PROGRAM_DIR}/tvk.db
  DEPENDS ${ORVEX_TVK_BUILD} ${ORVEX_COMMAND_SOURCE}
  COMMENT "Building the command reference tvk.db"
  VERBATIM)
add_custom_target(tvk_db ALL DEPENDS ${ORVEX_PROGRAM_DIR}/tvk.db)
