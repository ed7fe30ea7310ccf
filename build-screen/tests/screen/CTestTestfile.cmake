# CMake generated Testfile for 
# Source directory: /work/main/tests/screen
# Build directory: /work/main/build-screen/tests/screen
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build-screen/tests/screen/screen_test[1]_include.cmake")
