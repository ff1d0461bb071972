# Kivrel as a desktop application: the launcher entry, icons, AppStream
# metadata, manual page and shell completion that `cmake --install` puts
# under share/, and the Debian package that scripts/package makes with
# CPack (build/kivrel_<version>_amd64.deb).

# The application's identifier, as the D-Bus names and the secret store use
# it: the name of the launcher entry, the metadata and the icon.
set(KIVREL_APP_ID "cn.brumel.kivrel")
# The class part of the windows' WM_CLASS (Qt takes the application name).
set(KIVREL_WM_CLASS "Kivrel")

# The release date the metadata and the changelog carry: the date of the
# commit built, else today (both honour SOURCE_DATE_EPOCH).
if(NOT KIVREL_RELEASE_DATE)
    execute_process(COMMAND git log -1 --format=%cs
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE KIVREL_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT KIVREL_RELEASE_DATE MATCHES "^[0-9]+-[0-9]+-[0-9]+$")
        string(TIMESTAMP KIVREL_RELEASE_DATE "%Y-%m-%d" UTC)
    endif()
endif()
execute_process(COMMAND date -u -R -d "${KIVREL_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE KIVREL_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)

set(KIVREL_DESKTOP_DIR "${PROJECT_BINARY_DIR}/desktop")
configure_file("${PROJECT_SOURCE_DIR}/resources/desktop/${KIVREL_APP_ID}.desktop"
    "${KIVREL_DESKTOP_DIR}/${KIVREL_APP_ID}.desktop" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/resources/desktop/${KIVREL_APP_ID}.metainfo.xml"
    "${KIVREL_DESKTOP_DIR}/${KIVREL_APP_ID}.metainfo.xml" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/resources/desktop/copyright" "${KIVREL_DESKTOP_DIR}/copyright" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/resources/desktop/changelog" "${KIVREL_DESKTOP_DIR}/changelog" @ONLY)

# Icons drawn from the one vector source, the manual page and the completion
# written from the option table --help lists.
set(KIVREL_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(icon_outputs "${KIVREL_DESKTOP_DIR}/icons/scalable/apps/${KIVREL_APP_ID}.svg")
foreach(size IN LISTS KIVREL_ICON_SIZES)
    list(APPEND icon_outputs "${KIVREL_DESKTOP_DIR}/icons/${size}x${size}/apps/${KIVREL_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${icon_outputs}
    COMMAND kivrel_render_icon "${PROJECT_SOURCE_DIR}/resources/brand/app_icon.svg" "${KIVREL_APP_ID}"
            "${KIVREL_DESKTOP_DIR}/icons" ${KIVREL_ICON_SIZES}
    DEPENDS kivrel_render_icon "${PROJECT_SOURCE_DIR}/resources/brand/app_icon.svg"
    COMMENT "Drawing the desktop icons"
    VERBATIM)
add_custom_command(OUTPUT "${KIVREL_DESKTOP_DIR}/kivrel.1.gz" "${KIVREL_DESKTOP_DIR}/kivrel.bash-completion"
        "${KIVREL_DESKTOP_DIR}/changelog.gz"
    COMMAND kivrel_docgen "${PROJECT_VERSION}" "${KIVREL_RELEASE_DATE}" "${KIVREL_DESKTOP_DIR}/kivrel.1"
            "${KIVREL_DESKTOP_DIR}/kivrel.bash-completion"
    COMMAND gzip -9nf "${KIVREL_DESKTOP_DIR}/kivrel.1"
    COMMAND gzip -9nc "${KIVREL_DESKTOP_DIR}/changelog" > "${KIVREL_DESKTOP_DIR}/changelog.gz"
    DEPENDS kivrel_docgen "${KIVREL_DESKTOP_DIR}/changelog"
    COMMENT "Writing the manual page and the shell completion"
    VERBATIM)
add_custom_target(kivrel_desktop_files ALL
    DEPENDS ${icon_outputs} "${KIVREL_DESKTOP_DIR}/kivrel.1.gz" "${KIVREL_DESKTOP_DIR}/changelog.gz")

install(FILES "${KIVREL_DESKTOP_DIR}/${KIVREL_APP_ID}.desktop" DESTINATION share/applications)
install(FILES "${KIVREL_DESKTOP_DIR}/${KIVREL_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
install(DIRECTORY "${KIVREL_DESKTOP_DIR}/icons/" DESTINATION share/icons/hicolor)
install(FILES "${KIVREL_DESKTOP_DIR}/kivrel.1.gz" DESTINATION share/man/man1)
install(FILES "${KIVREL_DESKTOP_DIR}/kivrel.bash-completion" DESTINATION share/bash-completion/completions
    RENAME kivrel)
install(FILES "${KIVREL_DESKTOP_DIR}/copyright" "${KIVREL_DESKTOP_DIR}/changelog.gz" DESTINATION share/doc/kivrel)
install(FILES "${PROJECT_SOURCE_DIR}/resources/desktop/lintian-overrides" DESTINATION share/lintian/overrides
    RENAME kivrel)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kivrel)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "brumel.cn")
set(CPACK_PACKAGE_CONTACT "brumel.cn <${KIVREL_SUPPORT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screenshot, annotation and screen recording tool")
set(CPACK_PACKAGE_DESCRIPTION
    "Kivrel is a screen-capture studio for the X11 desktop. It waits in the
system tray; a hotkey dims the screen, and a selection of a region, a window
or an element of a window becomes a screenshot to annotate, copy, save, pin
on top of other windows or read text from (on the device). It also takes
scrolling captures, keeps a searchable capture history, records the screen
with sound into videos and GIFs with a video editor, and records
step-by-step guides.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "kivrel_${PROJECT_VERSION}_amd64")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KIVREL_SITE_URL}")
# The libraries the programs load decide Depends; the private ones (Kivrel's
# modules and ONNX Runtime in /usr/lib/kivrel) are looked up there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "usr/lib/kivrel")
# Qt's X11 platform plug-in is loaded, not linked: without it nothing shows.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# What only some features need: the tray area, the secret store for cloud
# accounts, the accessibility bus for element detection and step guides,
# Qt's own translations, the image formats the history imports.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gnome-keyring | keepassxc, at-spi2-core, qt6-translations-l10n, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# A package that cannot read text is refused (cmake/KivrelPackageCheck.cmake).
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/KivrelPackageCheck.cmake")
include(CPack)
