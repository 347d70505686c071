#pragma once

class MidiCntrState;
class QorCont;

// Requests for parts of the setup edit buffer (id 0, so the instrument answers with its edit buffer,
// not a stored setup). Each goes out as a 13-byte maker message without loop-back, noted in the
// setup edit buffer by the part's change code; the answer is stored in the setup edit buffer, whose
// change code tells the setup editor what arrived. An answer that an edit sent after its request
// has outdated is not stored (ObjMultiClass::takeAnswer): the editor asks again with requestPart.

// F0 07 46 08 <device id> 0B 00 00 00 02 <zone> 00 F7: the zone's data block (change code = zone).
void requestMultiZone (MidiCntrState& hub, int zone);

// F0 07 46 08 <device id> 0B 00 00 00 05 <zone> 00 F7: the zone's controller table, which holds the
// per-key velocities of the switch rows (change code 100 + zone).
void requestMultiSub5 (MidiCntrState& hub, int zone);

// F0 07 46 08 <device id> 0B 00 00 00 00 00 00 F7: the common header (name, zone count; code 16).
void requestMulti (MidiCntrState& hub);

// F0 07 46 08 <device id> 0B 00 00 00 01 00 00 F7: the common block (code 17).
void requestMultiSub1 (MidiCntrState& hub);

// F0 07 46 08 <device id> 0B 00 00 00 33 00 00 F7: the multi info part (code 200).
void requestMultiInfo (MidiCntrState& hub);

// F0 07 46 08 <device id> 04 00 00 00 00 00 00 F7: the master block (to the master object).
void requestMaster (MidiCntrState& hub);

// Everything a page of one zone shows, in this order: the zone's block, its controller table, the
// common block and the multi info part.
void requestZoneData (MidiCntrState& hub, int zone);

// The request for the part of a change code (0-15 a zone, 16 the header, 17 the common block,
// 100 + zone the controller table, 200 the multi info part); nothing for any other code.
void requestPart (MidiCntrState& hub, int partCode);

// An edit a page's control has sent: its value goes into the setup edit buffer (zone as the page reads
// it; the control's model index is the whole field index), and the answers to requests sent before it
// are outdated, so none of them shows the value from before the edit (ObjMultiClass::keepEdit).
void keepEdit (MidiCntrState& hub, QorCont& control, int zone);
