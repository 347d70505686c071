/*
 * Defines the shared base of the banks that are kept whole, and stamps out one constructor and
 * destructor for each concrete bank, which differ only in the type code they pass down.
 */
#include "objects/ObjSecondaryBanks.h"

#include "objects/BlockAccess.h"

ObjSecondaryBank::ObjSecondaryBank (int code)
    : bankTypeCode (code)
{
}

ObjSecondaryBank::~ObjSecondaryBank()
{
    // Deletes the child components as well as detaching them, so a child added here must be
    // allocated with new and have no other owner.
    deleteAllChildren();
    current.reset();
}

void ObjSecondaryBank::selectObject (int index)
{
    copyBlockFrom (current, bank.getObject (index));
}

// typeCode is a static constant of the class being defined, so it can be passed to the base before
// the object exists.
#define QJ7_SECONDARY_BANK_BODY(ClassName)                                                                   \
    ClassName::ClassName()                                                                                   \
        : ObjSecondaryBank (typeCode)                                                                        \
    {                                                                                                        \
    }                                                                                                        \
    ClassName::~ClassName() = default;

QJ7_SECONDARY_BANK_BODY (ObjAlgClass)
QJ7_SECONDARY_BANK_BODY (ObjArpClass)
QJ7_SECONDARY_BANK_BODY (ObjKeyMapClass)
QJ7_SECONDARY_BANK_BODY (ObjPatIntClass)
QJ7_SECONDARY_BANK_BODY (ObjPatShiftClass)
QJ7_SECONDARY_BANK_BODY (ObjPatVelClass)
QJ7_SECONDARY_BANK_BODY (ObjSampleClass)
QJ7_SECONDARY_BANK_BODY (ObjSongClass)
QJ7_SECONDARY_BANK_BODY (ObjFXPresetClass)
