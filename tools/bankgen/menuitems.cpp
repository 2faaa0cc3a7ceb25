/*
 * Supplies the caption and the drawing kind of each item in the simulated editor's drop-downs and
 * sub-menus. Two fixed tables hold item names: DropDowns is keyed by the cell that opens the list,
 * and SubMenus by that cell times 100 plus the item that opens the sub-menu. find scans a table in
 * order and indexes an entry's names by the item number minus the entry's first number.
 * itemCaption picks the table by whether sub is zero. itemFace sorts items into swatches, line
 * widths, dash styles, arrows, shadows, borders, shapes or plain captions by fixed cell numbers
 * and item ranges.
 */
#include "menuitems.h"

#include "simwin/chrome/menutables.h"

#include <algorithm>
#include <initializer_list>

namespace bankgen {

namespace {

// The names of one drop-down's or sub-menu's items, from item 1 (or from
// item `first`), row by row as the tables lay them out.
struct Names {
    // For example, 413 is cell 4's item 13, and 7310 is cell 73's item 10.
    int key; // a cell, or cell x 100 + item for a sub-menu
    // The item number of names[0]. An entry such as {24, 41, ...} covers items 41 to 43, the items
    // after the 40 swatches that itemFace gives to the grid.
    int first;
    std::initializer_list<const char *> names;
};

// Our own web-page editor's commands. The items the questions name keep the
// words the question texts use.
const Names DropDowns[] = {
    // Menus 1 to 11.
    {1, 1, {"新建", "打开", "关闭", "打开网站", "关闭网站", "保存", "另存为", "全部保存", "发布网站", "导入", "导出",
            "页面属性", "在浏览器中预览", "页面设置", "打印预览", "打印", "发送到", "退出", "最近使用的文件",
            "最近使用的文件夹", "最近使用的网站"}},
    {2, 1, {"撤消", "恢复", "剪切", "复制", "粘贴", "选择性粘贴", "粘贴为纯文本", "清除", "删除", "全选",
            "查找和替换", "查找下一个", "查找上一个", "在网站中查找", "快速标记", "复制格式", "粘贴格式", "清除格式",
            "代码片段", "转到行", "定位"}},
    {3, 1, {"设计视图", "文件夹列表", "代码视图", "显示", "拆分视图", "预览视图", "站点地图", "工具栏", "标尺和网格",
            "任务窗格", "状态栏", "全屏显示", "刷新", "页眉和页脚", "编码", "文字大小", "网页源文件"}},
    {4, 1, {"分隔符", "水平线", "图层", "日期和时间", "符号", "注释", "页码", "网页横幅", "交互式按钮", "网页组件",
            "媒体", "图片", "表单", "文件", "内嵌框架", "书签", "超链接"}},
    {5, 1, {"字体", "段落", "项目符号和编号", "边框和底纹", "位置", "行为", "图层", "主题", "背景", "样式",
            "样式和格式", "动态效果", "网页过渡", "对齐方式", "删除格式", "属性"}},
    // "选项", which a question chooses, stands where its row lies clear of
    // the docked question window.
    {6, 1, {"拼写检查", "同义词库", "语言", "字数统计", "辅助功能检查", "检查链接", "浏览器兼容性", "网站设置",
            "服务器", "远程网站", "宏", "自动更正", "选项", "自定义", "加载项", "网页选项", "同步", "缓存管理",
            "导出设置"}},
    {7, 1, {"布局表格", "单元格格式", "绘制表格", "插入", "删除单元格", "选择", "拆分单元格", "拆分表格",
            "合并单元格", "表格自动套用格式", "平均分布各行", "平均分布各列", "自动调整", "转换", "填充",
            "表格属性"}},
    {8, 1, {"导入数据"}},
    {9, 1, {"新建框架网页", "保存框架网页", "拆分框架", "删除框架", "框架边框", "框架属性"}},
    {10, 1, {"新建窗口", "全部重排", "层叠", "水平平铺", "垂直平铺", "1 index.htm"}},
    {11, 1, {"使用帮助", "关于本程序", "显示提示", "常见问题", "快捷键一览", "检查更新", "联机支持", "反馈意见",
             "诊断与修复", "示例网站"}},
    // The drawing toolbar: the shapes list and the entries beside the
    // colours, lines, arrows, shadows and 3-D styles.
    {13, 1, {"线条", "连接符", "基本形状", "箭头总汇", "流程图", "星与旗帜", "标注", "其他自选图形"}},
    {24, 41, {"无填充颜色", "其他填充颜色", "填充效果"}},
    {25, 41, {"无线条颜色", "其他线条颜色", "带图案线条"}},
    {26, 41, {"自动", "其他颜色"}},
    {27, 14, {"其他线条"}},
    {29, 12, {"其他箭头"}},
    {30, 21, {"无阴影", "阴影设置"}},
    {31, 21, {"无三维效果", "三维设置"}},
    // The task panes' drop-downs.
    {32, 1, {"开始工作", "帮助", "剪贴板", "搜索", "剪贴画", "信息检索", "新建网页", "样式和格式", "网页模板",
             "插入表单控件", "图层"}},
    {33, 41, {"无填充颜色", "其他颜色"}},
    {36, 1, {"表单", "文本框", "文本区", "文件上载", "复选框", "选项按钮", "分组框", "下拉框", "按钮", "高级按钮",
             "图片", "标签", "隐藏字段", "表单属性"}},
    {37, 1, {"常规", "目录", "横幅和目录", "页眉", "页脚", "其他模板"}},
    // The standard and formatting toolbars.
    {42, 1, {"空白网页", "网页", "网站", "文件夹", "样式表", "框架网页", "表单网页"}},
    {44, 1, {"打开网站", "打开文件"}},
    {49, 1, {"显示任务窗格", "显示文件夹列表"}},
    {52, 1, {"预览方式一", "预览方式二", "预览方式三", "编辑预览方式"}},
    {69, 1, {"简转繁", "繁转简", "中文简繁转换"}},
    {70, 1, {"清除格式", "正文", "标题 1", "标题 2", "标题 3", "标题 4", "标题 5", "标题 6", "地址", "预设格式",
             "编号列表", "项目符号列表", "目录列表", "菜单列表", "定义", "术语"}},
    {71, 1, {"宋体", "仿宋", "黑体", "楷体", "隶书", "幼圆", "新宋体", "Arial", "Courier New", "Georgia",
             "Times New Roman", "Verdana"}},
    {72, 1, {"二号", "小二", "三号", "小三", "四号", "小四", "五号", "小五", "六号", "小六", "七号", "八号"}},
    {87, 17, {"无", "自动"}},
};

// Keyed by cell * 100 + item, the same key that itemCaption builds when sub is nonzero. The
// numbers inside each list are the sub-menu's own items.
const Names SubMenus[] = {
    {113, 1, {"默认浏览器", "以 800×600 预览", "以 1024×768 预览", "编辑浏览器列表"}},
    {119, 1, {"1 index.htm", "2 a.htm", "3 b.htm", "4 c.htm", "5 d.htm", "6 成绩表.htm", "7 frames.htm"}},
    {120, 1, {"1 C:\\我的网站"}},
    {219, 1, {"插入代码片段", "新建代码片段", "管理代码片段", "导入代码片段", "导出代码片段"}},
    {304, 1, {"标尺", "网格", "段落标记", "表格虚线框", "图层边框", "隐藏元素"}},
    {308, 1, {"常用", "绘图", "表格", "格式", "图片", "自定义"}},
    {309, 1, {"显示标尺", "显示网格"}},
    {315, 1, {"简体中文 (GB2312)", "简体中文 (GBK)", "简体中文 (GB18030)", "繁体中文 (Big5)", "Unicode (UTF-8)",
              "Unicode (UTF-16)", "西欧 (ISO)", "中欧 (ISO)", "日语 (Shift-JIS)", "韩语", "泰语", "希腊语",
              "俄语 (KOI8-R)", "阿拉伯语", "其他编码"}},
    {316, 1, {"自动", "最大", "较大", "中", "较小", "最小", "自定义大小"}},
    {411, 1, {"Flash 动画", "视频", "声音", "插件"}},
    {412, 1, {"来自文件", "剪贴画", "来自扫描仪或照相机", "新建绘图", "自选图形", "艺术字", "组织结构图", "图表",
              "图片库", "图像映射", "热点", "缩略图", "鼠标经过图像", "图片占位符", "导航条", "图片属性"}},
    {413, 1, {"文本框", "表单", "文本区", "文件上载", "复选框", "选项按钮", "下拉框", "按钮", "表单属性"}},
    {514, 1, {"左对齐", "居中", "右对齐", "顶端对齐", "垂直居中", "底端对齐", "两端对齐"}},
    {603, 1, {"设置语言", "翻译", "中文简繁转换"}},
    {611, 1, {"宏", "录制新宏", "安全性", "脚本编辑器"}},
    {612, 1, {"更正选项", "自动套用格式"}},
    {613, 1, {"加载项管理器", "启用全部", "停用全部", "获取加载项"}},
    {614, 1, {"工具栏", "命令", "快捷键"}},
    {704, 1, {"表格", "行或列", "单元格", "标题"}},
    {706, 1, {"单元格", "行", "列", "表格", "全部单元格"}},
    {714, 1, {"文本转换成表格", "表格转换成文本"}},
    {715, 1, {"向下填充", "向右填充"}},
    {716, 1, {"表格", "单元格", "标题"}},
    {7310, 41, {"自动", "其他颜色"}},
};

// Returns the first entry in [from, to) whose key matches and whose range covers n. For cell 24
// and n = 42: i = 42 - 41 = 1, which gives "其他填充颜色". For n = 40, i is -1, so that entry is
// skipped.
QString find(const Names *from, const Names *to, int key, int n)
{
    for (const Names *t = from; t != to; ++t) {
        const int i = n - t->first;
        if (t->key == key && i >= 0 && i < int(t->names.size()))
            return QString::fromUtf8(t->names.begin()[i]);
    }
    // An item with no name, such as a swatch or an unknown cell, gets an empty caption.
    return {};
}

} // namespace

// A nonzero sub means the item sits in the sub-menu that item `item` of cell `cell` opens. A zero
// sub means a drop-down item.
ItemFace itemFace(int cell, int item, int sub)
{
    if (sub) {
        const int key = cell * 100 + item;
        // Subs 1 to 40 are colour cells. Subs 41 and 42 are the captions "自动" and "其他颜色" from
        // SubMenus.
        if (key == 7310) // a colour grid with two wide entries
            return sub <= 40 ? ItemFace::Swatch : ItemFace::Caption;
        // Any sub-menu that chrome reports as a grid is drawn as shapes. Every other sub-menu
        // shows text.
        return chrome::subMenuGridColumns(key) ? ItemFace::Shape : ItemFace::Caption;
    }
    // The first 40 items of a palette grid and the first 16 of cell 87 are swatches. Later items
    // fall through to Caption, which matches the DropDowns entries that start at 41 and 17.
    if ((chrome::isPaletteGrid(cell) && item <= 40) || (cell == 87 && item <= 16))
        return ItemFace::Swatch;
    // Items 1 to 13 are widths. Item 14 is the caption "其他线条".
    if (cell == 27 && item <= 13)
        return ItemFace::LineWidth;
    // Every item of cell 28 is a dash style, and DropDowns holds no names for it.
    if (cell == 28)
        return ItemFace::DashStyle;
    // Item 12, "其他箭头", falls through to Caption.
    if (cell == 29 && item <= 11)
        return ItemFace::Arrow;
    // Items from 21 on are the captions "无阴影"/"阴影设置" and "无三维效果"/"三维设置".
    if ((cell == 30 || cell == 31) && item <= 20)
        return ItemFace::Shadow;
    if (cell == 86)
        return ItemFace::Border;
    return ItemFace::Caption;
}

// The same sub test as in itemFace selects the table and key.
QString itemCaption(int cell, int item, int sub)
{
    if (sub)
        return find(std::begin(SubMenus), std::end(SubMenus), cell * 100 + item, sub);
    return find(std::begin(DropDowns), std::end(DropDowns), cell, item);
}

} // namespace bankgen
