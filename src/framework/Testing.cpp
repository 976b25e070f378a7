/*
 * Keeps one process-wide record for the test seams: what a test queues (dialog answers, modal
 * acts, folders, the Shift state, one-shot error codes) and what the layer reports back (dialogs
 * shown, the quit code, picture decode limits). The test-facing functions fill or read it; the
 * Detail functions are the layer's side, taking queued items first-in first-out and clearing each
 * error code as it is read. Reset clears the record but keeps whether the seams are on and the
 * handler.
 */
#include "framework/Testing.h"

#include <deque>
#include <utility>

namespace fw::testing {

namespace {

// Each failNext field is 0 while nothing is queued; a non-zero value is a system error code handed
// out once.
struct State {
    bool enabled = false;
    std::function<void(const String&)> onUnexpected;
    std::deque<Answer> answers;
    std::deque<std::function<void(fw::Window&)>> modals;
    std::vector<ShownDialog> shown;
    String programFolder;
    String preferencesFolder;
    std::optional<bool> shift;
    std::optional<int> quit;
    std::vector<int> pictureReads;
    int failNextWrite = 0;
    int failNextCreate = 0;
    int failNextSync = 0;
    int failNextFolderSync = 0;
};

// A function-local static is built on its first call, so no seam call needs set-up beforehand.
State& S() {
    static State s;
    return s;
}

const char* KindName(DialogKind k) {
    switch (k) {
        case DialogKind::MsgBox:
            return "MsgBox";
        case DialogKind::MessageDialog:
            return "MessageDialog";
        case DialogKind::OpenFile:
            return "open-file dialog";
        case DialogKind::SelectColor:
            return "colour chooser";
    }
    return "dialog";
}

}  // namespace

void Enable(std::function<void(const String&)> onUnexpected) {
    S().enabled = true;
    S().onUnexpected = std::move(onUnexpected);
}

bool Enabled() {
    return S().enabled;
}

// Keeping enabled and the handler lets a test Reset between cases without calling Enable again.
void Reset() {
    auto keepEnabled = S().enabled;
    auto keepHandler = S().onUnexpected;
    S() = State{};
    S().enabled = keepEnabled;
    S().onUnexpected = std::move(keepHandler);
}

void QueueAnswer(const Answer& a) {
    S().answers.push_back(a);
}
std::size_t PendingAnswers() {
    return S().answers.size();
}
const std::vector<ShownDialog>& Shown() {
    return S().shown;
}
void ClearShown() {
    S().shown.clear();
}
void SetProgramFolder(const String& path) {
    S().programFolder = path;
}
void SetPreferencesFolder(const String& path) {
    S().preferencesFolder = path;
}
void HoldShift(std::optional<bool> held) {
    S().shift = held;
}
void QueueModal(std::function<void(fw::Window&)> act) {
    S().modals.push_back(std::move(act));
}
std::optional<int> QuitCode() {
    return S().quit;
}
const std::vector<int>& PictureReads() {
    return S().pictureReads;
}
void FailNextWrite(int errorCode) {
    S().failNextWrite = errorCode;
}
void FailNextCreate(int errorCode) {
    S().failNextCreate = errorCode;
}
void FailNextSync(int errorCode) {
    S().failNextSync = errorCode;
}
void FailNextFolderSync(int errorCode) {
    S().failNextFolderSync = errorCode;
}

namespace Detail {

// Every dialog is recorded in shown, answered or not. The front answer is taken only when its kind
// matches; otherwise it stays queued. For example, with an OpenFile answer queued and a MsgBox
// shown, this returns nullopt and the handler gets "unexpected MsgBox: ..." plus "(the next answer
// is for a open-file dialog)".
std::optional<Answer> TakeAnswer(const ShownDialog& shown) {
    State& s = S();
    s.shown.push_back(shown);
    if (!s.answers.empty() && s.answers.front().kind == shown.kind) {
        Answer a = s.answers.front();
        s.answers.pop_front();
        return a;
    }
    if (s.onUnexpected) {
        String what = String("unexpected ") + KindName(shown.kind) + ": \"" + shown.message + "\"";
        if (!s.answers.empty())
            what += String(" (the next answer is for a ") + KindName(s.answers.front().kind) + ")";
        s.onUnexpected(what);
    }
    return std::nullopt;
}

String ProgramFolder() {
    return S().programFolder;
}
String PreferencesFolder() {
    return S().preferencesFolder;
}
std::optional<bool> ShiftHeld() {
    return S().shift;
}
void RecordQuit(int code) {
    S().quit = code;
}
// Recorded only while the seams are on, so decodes outside tests leave the list empty.
void RecordPictureRead(int allocationLimit) {
    if (S().enabled) S().pictureReads.push_back(allocationLimit);
}
std::optional<std::function<void(fw::Window&)>> TakeModal() {
    if (S().modals.empty()) return std::nullopt;
    auto act = std::move(S().modals.front());
    S().modals.pop_front();
    return act;
}
void Unexpected(const String& what) {
    if (S().onUnexpected) S().onUnexpected(what);
}
// std::exchange returns the queued code and puts 0 back, so one FailNextWrite(code) fails a single
// Close.
int FailNextWrite() {
    return std::exchange(S().failNextWrite, 0);
}
int FailNextCreate() {
    return std::exchange(S().failNextCreate, 0);
}
int FailNextSync() {
    return std::exchange(S().failNextSync, 0);
}
int FailNextFolderSync() {
    return std::exchange(S().failNextFolderSync, 0);
}

}  // namespace Detail

}  // namespace fw::testing
