# Read by ctest in every test folder (TEST_INCLUDE_FILES, see kivrel_test()).
# Tests that need a desktop to themselves ask for one "displays" resource.
# scripts/test-desktop lists the desktops it started in
# $KIVREL_TEST_DESKTOPS/resources.json; anywhere else there is one display,
# the one in DISPLAY, and such tests run one at a time.
if(DEFINED ENV{KIVREL_TEST_DESKTOPS} AND EXISTS "$ENV{KIVREL_TEST_DESKTOPS}/resources.json")
    set(CTEST_RESOURCE_SPEC_FILE "$ENV{KIVREL_TEST_DESKTOPS}/resources.json")
else()
    set(CTEST_RESOURCE_SPEC_FILE "${CMAKE_CURRENT_LIST_DIR}/KivrelOneDesktop.json")
endif()
