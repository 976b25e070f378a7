#pragma once

// A file saved over: written beside the old one and put in its place whole, for
// the layer's own use. Paths are the system's bytes.

#include <cstddef>
#include <string>

namespace fw::detail {

class SaveFile {
  public:
    SaveFile() = default;
    ~SaveFile() { Cancel(); }
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Starts the new file in the folder of target; a link is followed to the
    // file it names, which is the one replaced. 0, or the system's error code.
    int Open(const std::string& target);
    // 0, or the system's error code.
    int Write(const char* data, std::size_t size);
    // Gives the new file what was set on the old one, syncs it and puts it in
    // the old one's place, then syncs the folder. 0, or the system's error code
    // of the step that failed: up to the sync of the data the old file is left
    // as it was; a failed sync of the folder comes after the new file took its
    // place.
    int Commit();
    // Drops the new file; the old one stays as it was.
    void Cancel();

  private:
    // Makes the file opened without a name visible under a temporary name in
    // the folder. 0, or the system's error code.
    int GiveName();
    // Syncs the folder the new file was put in. 0, or the system's error code.
    int SyncFolder();

    int fd_ = -1;
    std::string target_;
    std::string folder_;
    // The temporary name, once the new file has one.
    std::string name_;
};

}  // namespace fw::detail
