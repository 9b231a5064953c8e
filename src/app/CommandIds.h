#pragma once
// Command identifiers: menu items, toolbar buttons and accelerators share them.
// Menu texts quoted below are the English ones of the editing and start menus;
// "\t" separates the item text from its shortcut.
enum CommandId : int {
    // --- File ---
    CmdFileSaveAsAvi            = 32901, // "SaveAsAVI...": no handler, stays disabled
    CmdFileNew                  = 57600, // "New(&N)\tCtrl+N": new grid dialog (silent on the first call)
    CmdFileOpen                 = 57601, // "Open(&O)...\tCtrl+O": open an animation file
    CmdFileSave                 = 57603, // "Save(&S)\tCtrl+S": save in the own format
    CmdFileSaveAs               = 57604, // "SaveAs(&A)..."
    CmdFilePrintSetup           = 57606, // "PrintSetup(&R)..."
    CmdFilePrint                = 57607, // "Print(&P)...\tCtrl+P"
    CmdFilePrintDirect          = 57608, // print without the dialog (no menu item)
    CmdFilePrintPreview         = 57609, // "PrintPreview(&V)"
    CmdFileRecent1              = 57616, // "MruFile1": first recent-file entry
    CmdFileRecent2              = 57617, // second recent-file entry
    CmdFileRecent3              = 57618, // third recent-file entry
    CmdFileRecent4              = 57619, // fourth recent-file entry
    CmdAppExit                  = 57665, // "Exit"

    // --- Edit (also the grid view's block popup menu) ---
    CmdEditDelete               = 32771, // "Delete\tDel" / "Block delete\tDelete": delete frames or clear the block
    CmdEditCopy                 = 57634, // "Copy(&C)\tCtrl+C" / "Block copy\tCtrl+C"
    CmdEditCut                  = 57635, // "Cut(&T)\tCtrl+X" / "Block cut\tCtrl+X"
    CmdEditPaste                = 57637, // "Paste(&P)\tCtrl+V" / "Block paste\tCtrl+V"
    CmdEditUndo                 = 57643, // "Undo(&U)\tCtrl+Z": no handler, stays disabled

    // --- View ---
    CmdToggleToolBar            = 32772, // "ShortcutTool": show / hide the tool bar with the three panels
                                         //   (also "Pause" of the Flash dialog's popup menu)
    CmdTogglePaletteBar         = 32773, // "Palette": show / hide the colour bar
                                         //   (also "Play" of the Flash dialog's popup menu)
    CmdShowGrid                 = 32774, // "ShowGridding": toggle the grid lines (check item)
    CmdOriginalSize             = 32830, // "FormeSize": zoom 1, grid centred (also the Home key)
    CmdScrollDisplay            = 32831, // "Scroll Mode": fit mode toggle; always disabled
    CmdViewToolBar              = 59392, // "toolbar": show / hide the main toolbar (also its bar id)
    CmdViewStatusBar            = 59393, // "Status bar": show / hide the status bar (also its bar id)

    // --- Picture (frame operations) ---
    CmdFrameRepeat              = 32776, // "FrameRepeat": frame repeat dialog
                                         //   (also "Loop play" of the Flash dialog's popup menu, unhandled)
    CmdColorReplace             = 32777, // "ChangeColor\tCtrl+R": colour replace dialog
    CmdRotate90                 = 32779, // "Rotate90(&R)": rotate every frame clockwise
    CmdOddRows                  = 32780, // "Distill odd number row(&T)": keep rows 1, 3, 5 ...
    CmdEvenRows                 = 32781, // "Distill even number row(&O)": keep rows 2, 4, 6 ...
    CmdSystemParameters         = 32782, // "Setup": grid options dialog
    CmdAutoPattern              = 32783, // "AutoQuorve": automatic pattern dialog (needs a frame)
    CmdAutoCapture              = 32784, // "AutoGather": screen sampling dialog
    CmdAddRow                   = 32834, // "AddRow": one row more at the bottom
    CmdDeleteRow                = 32835, // "DeleteRow": drop the bottom row
    CmdAddColumn                = 32836, // "AddCol": one column more at the right
    CmdDeleteColumn             = 32837, // "DeleteCol": drop the right column
    CmdVideo                    = 32838, // "GetVideo": video converter dialog
    CmdFlash                    = 32866, // "Flash": Flash capture dialog
    CmdBrightness               = 32902, // "ChangeBright": brightness curve dialog (result not applied)
    CmdColorInvert              = 57632, // "Color reverse\tShift+C": invert frames or the block

    // --- AutoPlay ---
    CmdPlay                     = 32785, // "Play\tF5": full-screen playback with live output
    CmdStop                     = 32786, // "Stop\tF7": end playback (also Esc)

    // --- Build (controller output; only 32791 is on a menu) ---
    CmdNeonDataOutput           = 32790, // controller data files for neon wiring (no menu item)
    CmdLedDataOutput            = 32791, // "MakeLedData": controller data files for LED wiring
    CmdCheckWiring              = 32792, // check and repair the LED wiring (no menu item)
    CmdSerialPort               = 32793, // choose the serial port (no menu item)
    CmdSerialSend               = 32794, // send frames over the serial port (no menu item)
    CmdProgramUpdate            = 32795, // send a new controller program (no menu item)

    // --- Language ---
    CmdLanguageChinese          = 32796, // "Chinese(&C)": simplified Chinese
    CmdLanguageEnglish          = 32797, // "English(&E)"
    CmdLanguageTraditional      = 32915, // "Traditional Chinese": on no menu, reached only from code

    // --- Help ---
    CmdAppAbout                 = 57664, // "About Quorvel(&A)...": about box

    // --- Flash capture dialog popup menu (never shown; its other items reuse 32772, 32773, 32776) ---
    CmdFlashReplay              = 32787, // "Replay": rewind the movie and play it again

    // --- Line (wiring) panel tool buttons ---
    CmdWiringMovePixel          = 32903, // bar A: move a lamp (check)
    CmdWiringSpareTool          = 32904, // on no bar: resets the tool buttons and checks itself
    CmdWiringInsertPixel        = 32905, // bar A: insert a lamp (check)
    CmdWiringRangeCopy          = 32906, // bar A: copy a range of lamps (check)
    CmdWiringHiddenTool1        = 32907, // hidden bar B, button 1: resets the tool buttons
    CmdWiringHiddenTool2        = 32908, // hidden bar B, button 2: resets the tool buttons
    CmdWiringHiddenTool3        = 32909, // hidden bar B, button 3: resets the tool buttons
    CmdWiringHiddenTool4        = 32910, // hidden bar B, button 4: resets the tool buttons
    CmdWiringLoadBackground     = 32911, // bar C: load a background picture (push)
    CmdWiringMoveBackground     = 32913, // bar C: the mouse moves the background picture (check)
    CmdWiringResetTools         = 32914, // bar C: resets the tool buttons (check)

    // --- Canvas toolbox (tool palette of the vector canvas) ---
    CmdCanvasToolLine           = 290,   // line tool (push button)
    CmdCanvasToolRectangle      = 291,   // rectangle tool
    CmdCanvasToolRoundRectangle = 292,   // rounded-rectangle tool
    CmdCanvasToolPolygon        = 293,   // polygon tool (closed by a double-click)
    CmdCanvasToolEllipse        = 295,   // bounded ellipse tool
    CmdCanvasToolCircle         = 296,   // circle tool
    CmdCanvasToolCurve          = 297,   // curve tool
    CmdCanvasToolRotEllipse     = 298,   // rotatable ellipse tool
    CmdCanvasToolCircularArc    = 299,   // circular arc tool
    CmdCanvasToolEllipticArc    = 300,   // elliptic arc tool
    CmdCanvasToolBezier         = 301,   // poly-Bezier tool (finished by CmdCanvasConfirm)
    CmdCanvasToolText           = 302,   // text tool
    CmdCanvasToolSelect         = 303,   // select / move / resize objects
    CmdCanvasToolNone           = 304,   // no tool; unchecks all tool buttons
    CmdCanvasCopyStyle          = 308,   // toggle: grabbing an object copies its style
    CmdCanvasSize               = 309,   // canvas size and origin dialog
    CmdCanvasRedraw             = 310,   // repaint the visible canvas
    CmdCanvasMouseCapture       = 311,   // toggle: capture the mouse while drawing (initially on)
    CmdCanvasPropertySheet      = 312,   // show / hide the drawing-attribute property sheet
    CmdCanvasAxes               = 313,   // toggle the axes (initially on)
    CmdCanvasUndo               = 314,   // undo one drawing step
    CmdCanvasRedo               = 315,   // redo one drawing step
    CmdCanvasToFrame            = 365,   // turn the whole drawing into one frame

    // --- Canvas view, its object popups and the text edit box menu ---
    CmdTextBoxUndo              = 32810, // text box menu: undo the last edit
    CmdTextBoxCut               = 32811, // text box menu: cut
    CmdTextBoxCopy              = 32812, // text box menu: copy
    CmdTextBoxPaste             = 32813, // text box menu: paste
    CmdCanvasDelete             = 32814, // canvas popup "Delete": delete the selected objects;
                                         //   text box menu "Delete": clear the selected text
    CmdTextBoxSelectAll         = 32815, // text box menu: select all
    CmdCanvasReserved1          = 32816, // reserved; the toolbox ignores it
    CmdTextBoxMove              = 32817, // text box menu: move the edit box with the mouse (check item)
    CmdCanvasReserved2          = 32818, // reserved; the toolbox ignores it
    CmdCanvasConfirm            = 32819, // poly-Bezier popup "OK": finish the curve / place a moved text box
    CmdTextBoxSize              = 32820, // text box menu: set the edit box size;
                                         //   the toolbox takes it as the grid editor's pen switch (checked while on)
    CmdCanvasRotate             = 32821, // ellipse popup "Rotate" (check item; no handler)
    CmdCanvasReserved3          = 32822, // reserved; the toolbox ignores it
    CmdCanvasReserved4          = 32823, // reserved; the toolbox ignores it

    // --- Text toolbar of the canvas ---
    CmdTextBold                 = 32859, // bold on / off
    CmdTextItalic               = 32860, // italic on / off
    CmdTextUnderline            = 32861, // underline on / off
    CmdTextFontName             = 32862, // font-name list (placeholder item under the combo)
    CmdTextFontSize             = 32863, // font-size list (placeholder item under the combo)
};

// Identifiers of the status bar's text panes; pane 0 is the message pane.
enum StatusPaneId : int {
    StatusPaneCell      = 61446, // pane 1: cell row / column, canvas coordinate
    StatusPaneColor     = 61447, // pane 2: cell colour, wiring drag rectangle, canvas screen coordinate
    StatusPaneFrameInfo = 61448, // pane 3: frame count, or the wiring of the cell under the mouse
};
