# Read by ctest after the list of dunmere_tests. A test that plays the game in a real
# window by the wall clock runs with no other test beside it: on a machine busy with the
# rest of the suite its frames stretch far enough to move a press off the stored run's line.
set_tests_properties("ReplayWindow.AWindowRunReplaysHeadlessToTheSameEnd" PROPERTIES RUN_SERIAL TRUE)
