/*
 * Turns a DirectInput result code into an English sentence by searching a constant table from the
 * top. A code without a row gets one general sentence, so the caller receives printable text for
 * every value and never a null pointer.
 */
#include "Inp/NInpException.h"

namespace {

// Pairs one code with its text. The rows of kRows stand in rising order and no code occurs twice;
// the search does not depend on the order, but a second row with the same code would never be
// reached.
struct Row {
    // Unsigned, because the codes have their top bit set: a literal such as 0x8000000A would be a
    // narrowing error in the braces of a signed 32-bit field.
    uint32_t result;
    // Points to a string literal, which lives as long as the program, so a caller may keep the
    // pointer and must not free it.
    const char* text;
};

// The trailing blanks belong to the texts.
constexpr Row kRows[] = {
    {0x8000000A, "Data is not yet available."},
    {0x80004001, "The function called is not supported at this time. This value is equal to the E_NOTIMPL standard "
                 "COM return value. "},
    {0x80004002, "The specified interface is not supported by the object. This value is equal to the E_NOINTERFACE "
                 "standard COM return value. "},
    {0x80004005, "An undetermined error occurred inside the DirectInput subsystem. This value is equal to the "
                 "E_FAIL standard COM return value. "},
    {0x80040110, "This object does not support aggregation. "},
    {0x80040154, "The device or device instance is not registered with DirectInput. This value is equal to the "
                 "REGDB_E_CLASSNOTREG standard COM return value. "},
    {0x80040201, "The device is full. "},
    {0x80040202, "Not all the requested information fitted into the buffer."},
    {0x80040203, "The effect is not downloaded."},
    {0x80040204, "The device cannot be reinitialized because there are still effects attached to it."},
    {0x80040205, "The operation cannot be performed unless the device is acquired in DISCL_EXCLUSIVE mode. "},
    {0x80040206, "The effect could not be downloaded because essential information is missing. For example, no "
                 "axes have been associated with the effect, or no type-specific information has been supplied."},
    {0x80040207, "The device is not buffered. Set the DIPROP_BUFFERSIZE property to enable buffering."},
    {0x80040208, "The parameters were updated in memory but were not downloaded to the device because the device "
                 "does not support updating an effect while it is still playing. "},
    {0x80070002, "The requested object does not exist. "},
    {0x80070005, "The device already has an event notification associated with it. This value is equal to the "
                 "E_ACCESSDENIED standard COM return value. "},
    {0x8007000C, "The operation cannot be performed unless the device is acquired. "},
    {0x8007000E, "The DirectInput subsystem couldn't allocate sufficient memory to complete the call. This value "
                 "is equal to the E_OUTOFMEMORY standard COM return value. "},
    {0x80070015, "This object has not been initialized.  "},
    {0x8007001E, "Access to the input device has been lost. It must be reacquired. "},
    {0x80070057, "An invalid parameter was passed to the returning function, or the object was not in a state "
                 "that permitted the function to be called. This value is equal to the E_INVALIDARG standard COM "
                 "return value. "},
    {0x80070077, "The object could not be created due to an incompatible driver version or mismatched or "
                 "incomplete driver components."},
    {0x800700AA, "The operation cannot be performed while the device is acquired."},
    {0x8007047E, "The application requires a newer version of DirectInput. "},
    {0x80070481, "The application was written for an unsupported prerelease version of DirectInput."},
    {0x800704DF, "This object is already initialized"},
};

}  // namespace

// Allocates nothing and only compares numbers, which is what lets it be noexcept. For example,
// 0x8007001E passes nineteen rows and returns the text of the twentieth, about lost access.
const char* NInpDXErrorText(uint32_t result) noexcept
{
    for (const Row& row : kRows)
        if (row.result == result)
            return row.text;
    // Success codes such as 0 end up here too, since the table holds failures alone.
    return "Unknown Direct Input Error.";
}
