/*
 * Holds the menus and shortcut keys as plain data, which the main window turns into actions.
 * MenuTable picks one of two menu sets; BuildMenuBar walks it again at each change of language or
 * menu resource, takes the text for the current language and asks the router for the action of
 * each id. Both sets share one action per id, so the set built last decides its text.
 */
#include "ui/main/MenuTables.h"

#include "app/CommandIds.h"
#include "app/QuorvelApp.h"

namespace {

// Its id is 0, which BuildMenuBar tests first and turns into a separator, so no real command may
// have the id 0.
const MenuItemDef kSeparator{};

}  // namespace

// The recent-files entry has no English text, so ItemText shows the simplified one in every
// language. It is a placeholder, seen only while the list of recent files is empty.
const QList<PopupDef>& StartMenuTable()
{
    static const QList<PopupDef> table = {
        {"文件(&F)", "File(&F)",
         {{CmdFileNew, "新建(&N)\tCtrl+N", "New(&N)\tCtrl+N"},
          {CmdFileOpen, "打开(&O)...\tCtrl+O", "Open(&O)...\tCtrl+O"},
          kSeparator,
          {CmdAppExit, "退出(&X)", "Exit"},
          kSeparator,
          {CmdFileRecent1, "最近文件"}}},
        {"视图(&V)", "View(&V)",
         {{CmdViewToolBar, "工具栏(&T)", "toolbar"},
          {CmdViewStatusBar, "状态栏(&S)", "Status bar"}}},
        {"语言", "Language(&L)",
         {{CmdLanguageChinese, "中文（大陆）(&C)", "Chinese(&C)"},
          {CmdLanguageEnglish, "English(&E)", "English(&E)"}}},
        {"帮助(&H)", "Help(&H)",
         {{CmdAppAbout, "关于 Quorvel(&A)...", "About Quorvel(&A)..."}}},
    };
    return table;
}

// A tab splits a label from the key shown beside it, as in Undo(&U) and Ctrl+Z. That part is
// display only: the key works through AcceleratorTable, so a new key must be entered there and in
// the labels.
const QList<PopupDef>& EditMenuTable()
{
    static const QList<PopupDef> table = {
        {"文件(&F)", "File(&F)",
         {{CmdFileNew, "新建(&N)\tCtrl+N", "New(&N)\tCtrl+N"},
          {CmdFileOpen, "打开(&O)...\tCtrl+O", "Open(&O)...\tCtrl+O"},
          {CmdFileSave, "保存(&S)\tCtrl+S", "Save(&S)\tCtrl+S"},
          {CmdFileSaveAs, "另存为(&A)...", "SaveAs(&A)..."},
          {CmdFileSaveAsAvi, "保存AVI", "SaveAsAVI..."},
          kSeparator,
          {CmdFilePrint, "打印(&P)...\tCtrl+P", "Print(&P)...\tCtrl+P"},
          {CmdFilePrintPreview, "打印预览(&V)", "PrintPreview(&V)"},
          {CmdFilePrintSetup, "打印设置(&R)...", "PrintSetup(&R)..."},
          kSeparator,
          {CmdAppExit, "退出(&X)", "Exit"},
          kSeparator,
          {CmdFileRecent1, "最近文件", "MruFile1"}}},
        {"编辑(&E)", "Edit(&E)",
         {{CmdEditUndo, "撤消(&U)\tCtrl+Z", "Undo(&U)\tCtrl+Z"},
          kSeparator,
          {CmdEditCut, "剪切(&T)\tCtrl+X", "Cut(&T)\tCtrl+X"},
          {CmdEditCopy, "复制(&C)\tCtrl+C", "Copy(&C)\tCtrl+C"},
          {CmdEditPaste, "粘贴(&P)\tCtrl+V", "Paste(&P)\tCtrl+V"},
          {CmdEditDelete, "删除(&D)\tDel", "Delete\tDel"}}},
        {"视图(&V)", "View(&V)",
         {{CmdToggleToolBar, "快捷工具", "ShortcutTool"},
          {CmdTogglePaletteBar, "调色板", "Palette"},
          {CmdShowGrid, "显示网格", "ShowGridding"},
          {CmdViewToolBar, "工具栏(&T)", "toolbar"},
          {CmdViewStatusBar, "状态栏(&S)", "Status bar"},
          {CmdOriginalSize, "原大小", "FormeSize"},
          {CmdScrollDisplay, "滚动显示", "Scroll Mode"}}},
        {"图像", "picture(&p)",
         {{CmdColorInvert, "反色", "Color reverse\tShift+C"},
          {CmdFrameRepeat, "帧重复", "FrameRepeat"},
          {CmdColorReplace, "颜色替换\tCtrl+R", "ChangeColor\tCtrl+R"},
          {CmdBrightness, "调整亮度", "ChangeBright"},
          kSeparator,
          {CmdRotate90, "旋转90度(&R)", "Rotate90(&R)"},
          {CmdOddRows, "提取奇数行(&T)", "Distill odd number row(&T)"},
          {CmdEvenRows, "提取偶数行(&O)", "Distill even number row(&O)"},
          kSeparator,
          {CmdSystemParameters, "系统参数", "Setup"},
          kSeparator,
          {CmdAutoPattern, "自动花样", "AutoQuorve"},
          {CmdAutoCapture, "自动采集", "AutoGather"},
          {CmdFlash, "Flash", "Flash"},
          {CmdVideo, "VIDEO ", "GetVideo"},
          kSeparator,
          {CmdAddRow, "增加一行(&A)", "AddRow"},
          {CmdDeleteRow, "删除一行(&D)", "DeleteRow"},
          {CmdAddColumn, "增加一列(&I)", "AddCol"},
          {CmdDeleteColumn, "删除一列(&E)", "DeleteCol"}}},
        {"演示", "AutoPlay",
         {{CmdPlay, "播放\tF5", "Play\tF5"},
          {CmdStop, "停止\tF7", "Stop\tF7"}}},
        {"硬件配置", "Build(&B)",
         {{CmdLedDataOutput, "LED控制器数据生成", "MakeLedData"}}},
        {"语言", "Language(&L)",
         {{CmdLanguageChinese, "中文（大陆）(&C)", "Chinese(&C)"},
          {CmdLanguageEnglish, "English(&E)", "English(&E)"}}},
    };
    return table;
}

// Any number other than EditMenuResource gives the start set. The reference stays valid while the
// program runs, as each table is a function-local static built at first use.
const QList<PopupDef>& MenuTable(int menuResource)
{
    return menuResource == EditMenuResource ? EditMenuTable() : StartMenuTable();
}

// BuildMenuBar applies these whichever set shows and adds each action to the window itself, so a
// key also reaches commands the shown menu lacks; the router still refuses disabled ones. Keep one
// row per command, since setShortcut replaces the earlier key, and one command per key, since Qt
// triggers neither action when a shortcut is ambiguous.
const QList<AcceleratorDef>& AcceleratorTable()
{
    static const QList<AcceleratorDef> table = {
        {CmdFileNew, "Ctrl+N"},       {CmdFileOpen, "Ctrl+O"},   {CmdFileSave, "Ctrl+S"},
        {CmdFilePrint, "Ctrl+P"},     {CmdEditUndo, "Ctrl+Z"},   {CmdEditCut, "Ctrl+X"},
        {CmdEditCopy, "Ctrl+C"},      {CmdEditPaste, "Ctrl+V"},  {CmdEditDelete, "Del"},
        {CmdPlay, "F5"},              {CmdStop, "F7"},           {CmdColorInvert, "Shift+C"},
        {CmdColorReplace, "Ctrl+R"},
    };
    return table;
}
