// The main window on Win32, built from the window's definition table, hidden until shown.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <optional>

#include "app/control_id.h"

namespace quorrel::app {

class MainWindow {
  public:
    static constexpr const wchar_t* kClassName = L"QuorrelMainWindow";
    // Control n of the table has the identifier kFirstControlId + n, clear of IDOK and IDCANCEL.
    static constexpr int kFirstControlId = 100;

    // Creates the window and every control, hidden. Throws std::runtime_error when Windows
    // cannot create them (under Wine: when no display can be reached).
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Shows the window, the focus on the first mode. It was made centred in the primary screen's
    // free area, or at its edge where it is larger (placeWithin).
    void show(int showCommand);

    HWND handle() const { return window_; }
    HWND control(ControlId id) const { return controls_[static_cast<std::size_t>(id)]; }
    // Which control a window is, if any.
    std::optional<ControlId> idOf(HWND window) const;

    // False once the window has been destroyed.
    bool isOpen() const { return open_; }

    // The exit code of the quit request that destroying the window posts.
    void setExitCode(int exitCode) { exitCode_ = exitCode; }

    // Every click of a push button, check box or radio button, after its tick or selection has
    // changed. A radio button that merely receives the focus raises none, although Windows
    // reports one.
    std::function<void(ControlId)> onClicked;

  private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    static LRESULT CALLBACK groupBoxProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR id, DWORD_PTR data);
    static LRESULT CALLBACK radioButtonProcedure(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam, UINT_PTR id, DWORD_PTR data);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls(HINSTANCE instance);
    void onCommand(WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::array<HWND, kControlCount> controls_{};
    HWND lastFocus_ = nullptr;         // given back when the window is activated again
    HWND radioTakingFocus_ = nullptr;  // while it handles WM_SETFOCUS
    bool open_ = false;
    int exitCode_ = 0;
};

}  // namespace quorrel::app
