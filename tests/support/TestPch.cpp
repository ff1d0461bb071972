// Owns the tests' precompiled headers (tests/support/CMakeLists.txt).
