// Start-up decodes dozens of pictures into buffers of megabytes and frees them again, and the
// software renderer does the same with its own. When the C library hands such memory back to
// the system at every free, the next buffer faults in afresh page by page, which on a virtual
// machine costs about as much as the decoding itself.
#pragma once

// Asks the C library to take large blocks from its heap and to keep freed memory there for
// reuse. False when the C library does not take the request (another allocator stands in).
bool KeepFreedMemoryForReuse();

// Gives the freed memory kept so far back to the system, once the loading is over.
void ReturnFreedMemory();
