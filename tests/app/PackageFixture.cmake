# The package the package tests read (tests/app/CMakeLists.txt):
#   cmake -DACTION=build -DBINARY_DIR=<build> -DOUT=<folder> -DCPACK=<cpack> -P PackageFixture.cmake
# packs <build> into <folder> and unpacks the package into <folder>/root;
# -DACTION=clean removes <folder>.
file(REMOVE_RECURSE "${OUT}")
if(ACTION STREQUAL "clean")
    return()
endif()
file(MAKE_DIRECTORY "${OUT}")
string(TIMESTAMP started "%s")
# Packed with gzip rather than the shipped package's xz: the cases read the
# package's tree and fields, which the compressor does not change, and xz
# takes five times gzip's processor time (54 against 10.5 s), time the tests
# running beside it go without.
execute_process(COMMAND "${CPACK}" --config "${BINARY_DIR}/CPackConfig.cmake" -B "${OUT}"
    -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed (${result})")
endif()
file(REMOVE_RECURSE "${OUT}/_CPack_Packages")
file(GLOB packages "${OUT}/kivrel_*_amd64.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package in ${OUT}, found: ${packages}")
endif()
execute_process(COMMAND dpkg-deb -x "${packages}" "${OUT}/root" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed (${result})")
endif()
string(TIMESTAMP finished "%s")
math(EXPR seconds "${finished} - ${started}")
message(STATUS "packed and unpacked in ${seconds} s: ${packages}")
