# Run after the LV2 bundle's data is written: cmake -DTTL=<bundle>/dsp.ttl -P Lv2WithoutMailbox.cmake
#
# JUCE's LV2 wrapper writes the maintainer's e-mail as "foaf:mbox <address>" whatever it is given.
# The plug-in names no e-mail address, and an empty "<>" is read as the file's own address (lv2info
# showed the bundle's dsp.ttl as the author's e-mail), so the empty entry is taken out and the
# bundle says nothing about an e-mail. The file is replaced whole.
if(NOT EXISTS "${TTL}")
    message(FATAL_ERROR "no LV2 data file at ${TTL}")
endif()
file(READ "${TTL}" text)
string(REGEX REPLACE "[ \t]*foaf:mbox <> ;\r?\n" "" text "${text}")
file(WRITE "${TTL}.tmp" "${text}")
file(RENAME "${TTL}.tmp" "${TTL}")
