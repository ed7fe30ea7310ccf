# CMake generated Testfile for 
# Source directory: /work/main/tests/dos
# Build directory: /work/main/build-dos/out/dos_tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build-dos/out/dos_tests/dos_test[1]_include.cmake")
