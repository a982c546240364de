# Starts a save folder afresh: removes SAVE_DIR (the save file, its lock and the stored consent
# answer of an earlier run) and puts SEED in it as the save file PREFS.
file(REMOVE_RECURSE "${SAVE_DIR}")
file(MAKE_DIRECTORY "${SAVE_DIR}")
configure_file("${SEED}" "${PREFS}" COPYONLY)
