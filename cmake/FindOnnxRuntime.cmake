# Finds ONNX Runtime's C/C++ API as unpacked by scripts/setup.d/onnxruntime.sh
# into third_party/onnxruntime (or below ONNXRUNTIME_ROOT), and defines the
# imported target OnnxRuntime::OnnxRuntime.

find_path(OnnxRuntime_INCLUDE_DIR onnxruntime_cxx_api.h
    HINTS "${ONNXRUNTIME_ROOT}" "${PROJECT_SOURCE_DIR}/third_party/onnxruntime"
    PATH_SUFFIXES include
    NO_DEFAULT_PATH)
find_library(OnnxRuntime_LIBRARY onnxruntime
    HINTS "${ONNXRUNTIME_ROOT}" "${PROJECT_SOURCE_DIR}/third_party/onnxruntime"
    PATH_SUFFIXES lib
    NO_DEFAULT_PATH)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(OnnxRuntime
    REQUIRED_VARS OnnxRuntime_LIBRARY OnnxRuntime_INCLUDE_DIR
    REASON_FAILURE_MESSAGE "run scripts/setup to unpack it into third_party/onnxruntime")

if(OnnxRuntime_FOUND AND NOT TARGET OnnxRuntime::OnnxRuntime)
    add_library(OnnxRuntime::OnnxRuntime SHARED IMPORTED)
    set_target_properties(OnnxRuntime::OnnxRuntime PROPERTIES
        IMPORTED_LOCATION "${OnnxRuntime_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${OnnxRuntime_INCLUDE_DIR}")
endif()
mark_as_advanced(OnnxRuntime_INCLUDE_DIR OnnxRuntime_LIBRARY)
