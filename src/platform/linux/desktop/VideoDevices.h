#pragma once

namespace kivrel::platform::xdesk {

// Whether the system has a video capture device (a /dev/video* node), as
// last seen, without searching the device folder on the caller's thread
// after the first read: the desktop watch thread follows the folder
// (a file monitor on /dev) and searches again a while after each read. The first
// read searches on the caller's thread.
bool keptCameraPresent();

// How many times the calling thread searched the device folder.
int cameraSearchesOnThisThread();

} // namespace kivrel::platform::xdesk
