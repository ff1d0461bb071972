# Run by CPack on the staged package tree before it is packed (and by the
# tests with -DKIVREL_PACKAGE_ROOT=<tree>): a package without the text
# recognition models or ONNX Runtime would start and then fail to read any
# text, so it is refused with the reason.
if(NOT KIVREL_PACKAGE_ROOT)
    set(KIVREL_PACKAGE_ROOT "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
endif()
set(required
    "lib/kivrel/libonnxruntime.so.1|ONNX Runtime (third_party/onnxruntime, fetched by scripts/setup)"
    "lib/kivrel/libkivrel_ocr_engine.so|the text recognition module"
    "share/kivrel/models/ocr/PP-OCRv6_tiny_det_onnx/inference.onnx|the text detection model (models/ocr, fetched by scripts/setup)"
    "share/kivrel/models/ocr/PP-OCRv6_tiny_rec_onnx/inference.onnx|the text recognition model (models/ocr, fetched by scripts/setup)"
    "share/kivrel/models/ocr/PP-OCRv6_tiny_rec_onnx/inference.yml|the text recognition model's characters (models/ocr, fetched by scripts/setup)")
set(missing "")
foreach(entry IN LISTS required)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 what)
    if(NOT EXISTS "${KIVREL_PACKAGE_ROOT}/${path}" OR IS_DIRECTORY "${KIVREL_PACKAGE_ROOT}/${path}")
        string(APPEND missing "\n  ${path}: ${what}")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "Kivrel's package would not read text; missing from ${KIVREL_PACKAGE_ROOT}:${missing}")
endif()
