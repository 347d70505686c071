# Embedded data: the program's images, drawn at build time by qj7_artgen, and the fonts that stand in
# for "Arial". Everything ends up in the qj7_embedded library (header EmbeddedData.h, namespace
# EmbeddedData), which qj7_system links.
#
# To add an image: add its line to tools/art/images.txt and register its painter in tools/art/.

# ---------------------------------------------------------------------------------------------
# The generators (qj7_artgen, qj7_factorygen) are small JUCE console tools, built before the data
# they write. A build may take them from another build folder instead: the test script's sanitizer
# builds take the Debug build's, since the data is the same and the tools need not be built, nor
# run, under a sanitizer.
set(QJ7_GENERATORS_FROM "" CACHE PATH "A build folder whose generators this build uses instead of its own")
# qj7_generator(<name> <sources...>): the generator, built here or taken from QJ7_GENERATORS_FROM;
# sets <name>_depends to what a rule that runs it depends on.
function(qj7_generator name)
    if(QJ7_GENERATORS_FROM)
        add_executable(${name} IMPORTED)
        set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${QJ7_GENERATORS_FROM}/${name})
        set(${name}_depends ${QJ7_GENERATORS_FROM}/${name} PARENT_SCOPE)
        return()
    endif()
    add_executable(${name} ${ARGN})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/source)
    target_link_libraries(${name} PRIVATE qj7_juce qj7_warnings)
    set(${name}_depends ${name} PARENT_SCOPE)
endfunction()

# ---------------------------------------------------------------------------------------------
# Fonts: Liberation Sans (metric-compatible with Arial, SIL Open Font License), taken from the
# installed Debian package fonts-liberation2.
set(QJ7_FONT_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH "Folder of the Liberation Sans font files")
set(QJ7_FONT_FILES ${QJ7_FONT_DIR}/LiberationSans-Regular.ttf ${QJ7_FONT_DIR}/LiberationSans-Bold.ttf)
foreach(font IN LISTS QJ7_FONT_FILES)
    if(NOT EXISTS ${font})
        message(FATAL_ERROR "${font} is missing: install the Debian package fonts-liberation2 "
                            "(or set QJ7_FONT_DIR to a folder holding LiberationSans-Regular.ttf and -Bold.ttf)")
    endif()
endforeach()

# ---------------------------------------------------------------------------------------------
# The art generator. A few pictures it paints with the program's own drawing code (the panel painter,
# the look's stand-in for "Arial", the mixer's strips), compiled in here from the same files.
file(GLOB QJ7_ARTGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/art/*.cpp)
qj7_generator(qj7_artgen ${QJ7_ARTGEN_SOURCES}
    ${CMAKE_CURRENT_SOURCE_DIR}/source/look/FeelAndLook.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/source/look/QJ7LookAndFeel.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/source/panels/MixerStrips.cpp)

set(QJ7_ART_LIST ${CMAKE_CURRENT_SOURCE_DIR}/tools/art/images.txt)
set(QJ7_ART_DIR ${CMAKE_BINARY_DIR}/art)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QJ7_ART_LIST})

file(STRINGS ${QJ7_ART_LIST} qj7_art_lines)
set(QJ7_ART_FILES)
foreach(line IN LISTS qj7_art_lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
        continue()
    endif()
    string(REGEX MATCH "^[^ \t]+" name "${line}")
    list(APPEND QJ7_ART_FILES ${QJ7_ART_DIR}/${name})
endforeach()

# juce_add_binary_data wants its files to exist when the build is configured; an empty stand-in
# is written for each image not drawn yet, and the generator replaces it before the data is built.
file(MAKE_DIRECTORY ${QJ7_ART_DIR})
foreach(file IN LISTS QJ7_ART_FILES)
    if(NOT EXISTS ${file})
        file(WRITE ${file} "")
    endif()
endforeach()

add_custom_command(OUTPUT ${QJ7_ART_FILES}
    COMMAND qj7_artgen ${QJ7_ART_LIST} ${QJ7_ART_DIR} ${QJ7_FONT_DIR}
    DEPENDS ${qj7_artgen_depends} ${QJ7_ART_LIST} ${QJ7_FONT_FILES}
    COMMENT "Drawing the embedded images"
    VERBATIM)

# ---------------------------------------------------------------------------------------------
juce_add_binary_data(qj7_embedded
    HEADER_NAME EmbeddedData.h
    NAMESPACE EmbeddedData
    SOURCES ${QJ7_ART_FILES} ${QJ7_FONT_FILES})
# The generated files (one per image) are compiled in batches: each is tiny, and starting the
# compiler a hundred times cost more than the data.
set_target_properties(qj7_embedded PROPERTIES POSITION_INDEPENDENT_CODE ON
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)

# JUCE's rule only watches its list of file names; make it also follow the files themselves, so
# that redrawn images and updated fonts reach the program.
add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_qj7_embedded/JuceLibraryCode/BinaryData1.cpp
    APPEND
    DEPENDS ${QJ7_ART_FILES} ${QJ7_FONT_FILES})

target_link_libraries(qj7_system PUBLIC qj7_embedded)

# ---------------------------------------------------------------------------------------------
# Factory banks: written at build time by qj7_factorygen in the banks' exact framing (every object
# number of each range has its frame; the records are empty), embedded in qj7_factory (header
# FactoryData.h, namespace FactoryData).
qj7_generator(qj7_factorygen
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/factory/FactoryBankGen.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/source/instrument/BankFraming.cpp)

set(QJ7_FACTORY_DIR ${CMAKE_BINARY_DIR}/factory)
set(QJ7_FACTORY_NAMES arp intt pats patv keym fxc infom multi prog)
set(QJ7_FACTORY_FILES)
foreach(name IN LISTS QJ7_FACTORY_NAMES)
    list(APPEND QJ7_FACTORY_FILES ${QJ7_FACTORY_DIR}/factory_${name}.dat)
endforeach()

file(MAKE_DIRECTORY ${QJ7_FACTORY_DIR})
foreach(file IN LISTS QJ7_FACTORY_FILES)
    if(NOT EXISTS ${file})
        file(WRITE ${file} "")
    endif()
endforeach()

add_custom_command(OUTPUT ${QJ7_FACTORY_FILES}
    COMMAND qj7_factorygen ${QJ7_FACTORY_DIR}
    DEPENDS ${qj7_factorygen_depends}
    COMMENT "Writing the factory banks"
    VERBATIM)

juce_add_binary_data(qj7_factory
    HEADER_NAME FactoryData.h
    NAMESPACE FactoryData
    SOURCES ${QJ7_FACTORY_FILES})
set_target_properties(qj7_factory PROPERTIES POSITION_INDEPENDENT_CODE ON
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)

add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_qj7_factory/JuceLibraryCode/BinaryData1.cpp
    APPEND
    DEPENDS ${QJ7_FACTORY_FILES})

target_link_libraries(qj7_system PUBLIC qj7_factory)
