# CMake generated Testfile for 
# Source directory: /work/main/build-dos/harness
# Build directory: /work/main/build-dos/asan
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("dos")
subdirs("dos_tests")
