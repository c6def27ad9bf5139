#include "platform/win32/comm_dcb.h"

namespace tarvik::platform::win32 {

using namespace line_flags;

// Field by field rather than by copying the flag word: the record keeps the block's bit
// positions, but the compiler owns the bit fields' layout.
void ToDcb(const LineState& s, DCB& dcb)
{
    dcb.DCBlength = sizeof(DCB);
    dcb.BaudRate = s.baudRate;
    dcb.fBinary = s.Has(kBinary);
    dcb.fParity = s.Has(kParity);
    dcb.fOutxCtsFlow = s.Has(kOutxCtsFlow);
    dcb.fOutxDsrFlow = s.Has(kOutxDsrFlow);
    dcb.fDtrControl = s.DtrControl() & 3u;  // two bits, as the record keeps them
    dcb.fDsrSensitivity = s.Has(kDsrSensitivity);
    dcb.fTXContinueOnXoff = s.Has(kTXContinueOnXoff);
    dcb.fOutX = s.Has(kOutX);
    dcb.fInX = s.Has(kInX);
    dcb.fErrorChar = s.Has(kErrorChar);
    dcb.fNull = s.Has(kNull);
    dcb.fRtsControl = s.RtsControl() & 3u;
    dcb.fAbortOnError = s.Has(kAbortOnError);
    dcb.ByteSize = s.byteSize;
    dcb.Parity = s.parity;
    dcb.StopBits = s.stopBits;
}

LineState FromDcb(const DCB& dcb)
{
    LineState s;
    s.baudRate = dcb.BaudRate;
    s.Set(kBinary, dcb.fBinary);
    s.Set(kParity, dcb.fParity);
    s.Set(kOutxCtsFlow, dcb.fOutxCtsFlow);
    s.Set(kOutxDsrFlow, dcb.fOutxDsrFlow);
    s.SetDtrControl(dcb.fDtrControl);
    s.Set(kDsrSensitivity, dcb.fDsrSensitivity);
    s.Set(kTXContinueOnXoff, dcb.fTXContinueOnXoff);
    s.Set(kOutX, dcb.fOutX);
    s.Set(kInX, dcb.fInX);
    s.Set(kErrorChar, dcb.fErrorChar);
    s.Set(kNull, dcb.fNull);
    s.SetRtsControl(dcb.fRtsControl);
    s.Set(kAbortOnError, dcb.fAbortOnError);
    s.byteSize = dcb.ByteSize;
    s.parity = dcb.Parity;
    s.stopBits = dcb.StopBits;
    return s;
}

}  // namespace tarvik::platform::win32
