# Translation catalogues: resources/i18n/kivrel_<code>.ts are compiled by
# lrelease into kivrel_<code>.qm and embedded in the resources under
# ":/i18n/" (resource collection "kivrel_translations"). The target
# update_translations (or scripts/update-translations) refreshes the .ts files
# from every translatable text under src/.

find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(KIVREL_I18N_DIR "${PROJECT_SOURCE_DIR}/resources/i18n")

# kivrel_add_translations(<target>): embeds the compiled catalogues in <target>.
function(kivrel_add_translations target)
    file(GLOB ts_files CONFIGURE_DEPENDS "${KIVREL_I18N_DIR}/kivrel_*.ts")
    if(NOT ts_files)
        return()
    endif()
    set(qm_dir "${CMAKE_CURRENT_BINARY_DIR}/i18n")
    set_source_files_properties(${ts_files} PROPERTIES OUTPUT_LOCATION "${qm_dir}")
    qt_add_lrelease(${target} TS_FILES ${ts_files} QM_FILES_OUTPUT_VARIABLE qm_files NO_GLOBAL_TARGET)
    qt_add_resources(${target} "kivrel_translations" PREFIX "/i18n" BASE "${qm_dir}" FILES ${qm_files})
endfunction()

add_custom_target(update_translations
    COMMAND "${CMAKE_COMMAND}" -E env "LUPDATE=$<TARGET_FILE:Qt6::lupdate>"
            "${PROJECT_SOURCE_DIR}/scripts/update-translations"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "Refreshing resources/i18n/*.ts from src/"
    VERBATIM)
