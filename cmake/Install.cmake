# Install rules and the Debian package.
#
#   cmake --install <build> --prefix <folder> [--strip]
#   cpack --config <build>/CPackConfig.cmake      (tools/package.sh: a Release build, then this)
#
# Under the prefix (/usr in the package):
#   bin/qj7-controller                                  the application
#   share/applications/qj7-controller.desktop           its menu entry
#   share/icons/hicolor/<n>x<n>/apps/qj7-controller.png its icon, drawn by qj7_artgen (tools/art/icons.txt)
#   lib/lv2/QJ 7 Controller.lv2/                        the LV2 bundle, where Debian's LV2 hosts look
#   lib/vst3/QJ 7 Controller.vst3/                      the VST3 bundle, where Debian's VST3 hosts look
#   share/doc/qj7-controller/README.md, copyright       the README and the licenses of what the binaries hold
# The data folder is the user's (see FileMan): nothing is installed there, and removing the package
# leaves it.
set(QJ7_PACKAGE_NAME qj7-controller)
set(QJ7_PACKAGING_DIR ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

# qj7_strip_installed(<path under the prefix>): strips an installed binary when the install is asked to
# strip (--strip, or the package). The application and the plug-ins are installed as files, not as
# targets, since their installed names differ from the build's, so CMake's own stripping passes them.
function(qj7_strip_installed path)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${path}\" RESULT_VARIABLE stripped)
            if(NOT stripped EQUAL 0)
                message(FATAL_ERROR \"could not strip ${path}\")
            endif()
        endif()")
endfunction()

# ---------------------------------------------------------------------------------------------
# The application, its menu entry and its icon.
if(QJ7_BUILD_APP)
    set(QJ7_ICON_LIST ${CMAKE_CURRENT_SOURCE_DIR}/tools/art/icons.txt)
    set(QJ7_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QJ7_ICON_LIST})
    file(STRINGS ${QJ7_ICON_LIST} qj7_icon_lines REGEX "^[^#]")
    set(QJ7_ICON_FILES)
    foreach(line IN LISTS qj7_icon_lines)
        if(NOT line MATCHES "^([^ \t]+_([0-9]+)\\.png)[ \t]")
            message(FATAL_ERROR "${QJ7_ICON_LIST}: expected <name>_<size>.png, not: ${line}")
        endif()
        set(icon ${QJ7_ICON_DIR}/${CMAKE_MATCH_1})
        list(APPEND QJ7_ICON_FILES ${icon})
        install(FILES ${icon} DESTINATION share/icons/hicolor/${CMAKE_MATCH_2}x${CMAKE_MATCH_2}/apps
            RENAME ${QJ7_PACKAGE_NAME}.png)
    endforeach()
    add_custom_command(OUTPUT ${QJ7_ICON_FILES}
        COMMAND qj7_artgen ${QJ7_ICON_LIST} ${QJ7_ICON_DIR} ${QJ7_FONT_DIR}
        DEPENDS ${qj7_artgen_depends} ${QJ7_ICON_LIST}
        COMMENT "Drawing the application's icon"
        VERBATIM)
    add_custom_target(qj7_icons ALL DEPENDS ${QJ7_ICON_FILES})

    install(PROGRAMS $<TARGET_FILE:QJ7Controller> DESTINATION bin RENAME ${QJ7_PACKAGE_NAME})
    qj7_strip_installed(bin/${QJ7_PACKAGE_NAME})
    install(FILES ${QJ7_PACKAGING_DIR}/${QJ7_PACKAGE_NAME}.desktop DESTINATION share/applications)
endif()

# ---------------------------------------------------------------------------------------------
# The plug-ins: each bundle whole, as the build made it (the LV2 bundle's data is written when it is
# built, see Lv2BundleData.cmake).
if(QJ7_BUILD_PLUGIN)
    foreach(format IN ITEMS LV2 VST3)
        string(TOLOWER ${format} folder)
        get_target_property(bundle QJ7Plugin_${format} JUCE_PLUGIN_ARTEFACT_FILE)
        get_filename_component(bundle_name "${bundle}" NAME)
        install(DIRECTORY "${bundle}" DESTINATION lib/${folder} USE_SOURCE_PERMISSIONS)
        # The binary's place in the bundle, worked out as the install runs (the paths hold the
        # build type).
        install(CODE "file(RELATIVE_PATH qj7_binary \"${bundle}\" \"$<TARGET_FILE:QJ7Plugin_${format}>\")")
        qj7_strip_installed("lib/${folder}/${bundle_name}/\${qj7_binary}")
    endforeach()
endif()

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${QJ7_PACKAGING_DIR}/copyright
    DESTINATION share/doc/${QJ7_PACKAGE_NAME})

# ---------------------------------------------------------------------------------------------
# The Debian package. Its description is the README's first paragraph: the first sentence (without
# its article) is the summary line, the paragraph wrapped to 79 columns the long description.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/README.md qj7_readme)
if(NOT qj7_readme MATCHES "^#[^\n]*\n+([^\n]+(\n[^\n]+)*)")
    message(FATAL_ERROR "README.md: no paragraph under the title")
endif()
string(REGEX REPLACE "[ \n]+" " " qj7_paragraph "${CMAKE_MATCH_1}")
string(STRIP "${qj7_paragraph}" qj7_paragraph)
string(REGEX MATCH "^[^.]+" qj7_summary "${qj7_paragraph}")
string(REGEX REPLACE "^(A|An|The) " "" qj7_summary "${qj7_summary}")
string(SUBSTRING "${qj7_summary}" 0 1 qj7_first)
string(SUBSTRING "${qj7_summary}" 1 -1 qj7_rest)
string(TOUPPER "${qj7_first}" qj7_first)
set(qj7_summary "${qj7_first}${qj7_rest}")

string(REPLACE " " ";" qj7_words "${qj7_paragraph}")
set(qj7_description "")
set(qj7_line "")
foreach(word IN LISTS qj7_words)
    string(LENGTH "${qj7_line} ${word}" length)
    if(qj7_line STREQUAL "")
        set(qj7_line "${word}")
    elseif(length GREATER 79)
        string(APPEND qj7_description "${qj7_line}\n")
        set(qj7_line "${word}")
    else()
        string(APPEND qj7_line " ${word}")
    endif()
endforeach()
string(APPEND qj7_description "${qj7_line}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${QJ7_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The QJ 7 Controller developers")
set(CPACK_PACKAGE_CONTACT "The QJ 7 Controller developers <qj7-controller@vorpex.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${qj7_summary}")
set(CPACK_PACKAGE_DESCRIPTION "${qj7_description}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies: dpkg-shlibdeps works out the libraries the binaries link. The framework opens its
# X11 libraries itself as it runs (dlopen), which no link shows: these are needed for the windows,
# the screen-saver extension only keeps the screen awake (tools/check-package.sh checks that every
# library the binaries name is here or worked out).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, libxcursor1, libxinerama1, libxrandr2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libxss1")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
