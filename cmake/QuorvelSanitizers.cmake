# A build that finds memory and undefined-behaviour faults: every target compiled and linked with the
# address and undefined-behaviour sanitizers, in a build folder of its own:
#   cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_SANITIZE=ON
# Any report ends the program that made it, so a test or a build step with a report fails. Leak
# detection is off: Qt, VTK and GDAL keep objects until the process ends.
option(QUORVEL_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)

# The environment of every program of the build that runs sanitized: the build's own steps (the demo
# data) and the tests, with the programs they start.
set(QUORVEL_SANITIZER_ENV)
# A test's time limit; the sanitizers make the tests several times slower, most of all side by side.
set(QUORVEL_TEST_TIMEOUT 300)
if(QUORVEL_SANITIZE)
  set(QUORVEL_TEST_TIMEOUT 900)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  set(QUORVEL_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
