#pragma once
// The calling thread's stack, for bug reports.
#include <QStringList>

// One line per frame from the caller outwards, skipping `skip` frames above the caller:
// the demangled C++ name where the frame has a symbol ("FTDocument::getRTF()"), else the
// module and offset ("libQt6Core.so.6+0x2f3a1"). At most 128 frames. Never throws.
QStringList captureStack(int skip = 0);

// The readable form of one mangled C++ name ("_ZN3Foo3barEv" gives "Foo::bar()"); a name
// that is not mangled comes back unchanged.
QString demangle(const char* name);
