# Read by CTest after the test lists of the folders before this one (tests/app among them): tests
# that cannot work under user-mode emulation, disabled on the cross build with the reason.
#
# A death test of the "threadsafe" style starts the test binary again through execv, and without
# a binfmt handler (deliberately not registered) the kernel cannot run an ARM binary.
set_tests_properties(WindowErrors.NoOpenGLGivesAClearErrorWithTheHeadlessHint PROPERTIES DISABLED TRUE)
