# CMake generated Testfile for 
# Source directory: /work/main/runtime/dos
# Build directory: /work/main/build-dos/out/dos
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
