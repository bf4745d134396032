// The main window on Win32, built from the window's definition table, hidden until shown.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/control_id.h"
#include "app/screen_placement.h"
#include "app/win32/screen_dpi.h"

namespace quorrel::app {

class MainWindow {
  public:
    static constexpr const wchar_t* kClassName = L"QuorrelMainWindow";
    // Control n of the table has the identifier kFirstControlId + n, clear of IDOK and IDCANCEL.
    static constexpr int kFirstControlId = 100;

    // Creates the window and every control, hidden, laid out for the primary screen's dots per
    // inch. Throws std::runtime_error when Windows cannot create them (under Wine: when no
    // display can be reached).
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

    // The dots per inch the window is laid out for.
    int dpi() const { return dpi_; }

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
    // Sizes and places every control, and the window with its top left at topLeft, for dpi, in
    // the font for dpi.
    void layOut(int dpi, POINT topLeft);
    // The window's place on the primary screen at dpi.
    static ScreenRect placedAt(int dpi);
    void onCommand(WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::array<HWND, kControlCount> controls_{};
    int dpi_ = kDefinitionDpi;
    std::unique_ptr<GuiFont> font_;
    HWND lastFocus_ = nullptr;         // given back when the window is activated again
    HWND radioTakingFocus_ = nullptr;  // while it handles WM_SETFOCUS
    bool open_ = false;
    int exitCode_ = 0;
};

}  // namespace quorrel::app
