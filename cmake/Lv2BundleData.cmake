# Run after the LV2 bundle's data is written: cmake -DBUNDLE=<bundle folder> -P Lv2BundleData.cmake
#
# Two things JUCE's LV2 wrapper writes are taken out; each file is replaced whole.
# - dsp.ttl: the wrapper writes the maintainer's e-mail as "foaf:mbox <address>" whatever it is
#   given. The plug-in names no e-mail address, and an empty "<>" is read as the file's own address
#   (lv2info showed the bundle's dsp.ttl as the author's e-mail), so the empty entry is taken out and
#   the bundle says nothing about an e-mail.
# - manifest.ttl: the wrapper lists one preset for every slot of the arrangement bank as the bundle
#   is built: the default bank, whose named arrangements are followed by blank records, each named
#   with dashes only. The bundle offers only the slots that hold an arrangement: the presets of the
#   blank records are taken out.
function(take_out_of_ttl name pattern)
    set(ttl "${BUNDLE}/${name}")
    if(NOT EXISTS "${ttl}")
        message(FATAL_ERROR "no LV2 data file at ${ttl}")
    endif()
    file(READ "${ttl}" text)
    string(REGEX REPLACE "${pattern}" "" text "${text}")
    file(WRITE "${ttl}.tmp" "${text}")
    file(RENAME "${ttl}.tmp" "${ttl}")
endfunction()

take_out_of_ttl(dsp.ttl "[ \t]*foaf:mbox <> ;\r?\n")
take_out_of_ttl(manifest.ttl "<[^>\n]*>\n\ta pset:Preset ;\n[^\n]*\n\trdfs:label \"-+\" ;\n[^\n]*\n\n")
