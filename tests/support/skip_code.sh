# The exit code of a test that skips itself, which CTest reads as "skipped"
# (SKIP_RETURN_CODE): the scripts source this file, and the top-level
# CMakeLists.txt reads the number from it.
BEUGUNGSBILDER_SKIP_CODE=77
