#pragma once
// The editor's form IDD_NADRI_FORM: its 253 controls in creation order, and
// the families of controls named by their ids (m_stLabel1001, m_editNum1223
// with m_nNum1223, ...). One list per family feeds the view's members, its
// data exchange and the id lookup, so a family is written down once.

#include "compat/forms/form_template.h"

// clang-format off
// Labels m_stLabel<id>.
#define NADRI_LABEL_IDS(X) \
    X(1001) X(1002) X(1003) X(1004) X(1005) X(1006) X(1007) X(1008) X(1009) X(1010) \
    X(1011) X(1012) X(1013) X(1014) X(1015) X(1016) X(1017) X(1018) X(1019) X(1020) \
    X(1021) X(1022) X(1023) X(1049) X(1050) X(1051) X(1052) X(1053) X(1054) X(1055) \
    X(1056) X(1057) X(1058) X(1059) X(1060) X(1061) X(1025) X(1030) X(1033) X(1105) \
    X(1106) X(1107) X(1108) X(1109) X(1110) X(1111) X(1112)

// Group boxes m_grpBox<id>.
#define NADRI_GROUP_BOX_IDS(X) \
    X(1024) X(1026) X(1027) X(1028) X(1035) X(1104)

// Numeric edits m_editNum<id> with their values m_nNum<id>, in exchange order.
#define NADRI_NUMERIC_EDIT_IDS(X) \
    X(1223) X(1225) X(1226) X(1227) X(1228) X(1229) X(1230) X(1231) X(1232) X(1233) \
    X(1234) X(1235) X(1236) X(1237) X(1238) X(1239) X(1240) X(1241) X(1242) X(1243) \
    X(1244) X(1245) X(1246) X(1247) X(1288) X(1290) X(1291) X(1292) X(1293) X(1294) \
    X(1295) X(1296) X(1297) X(1298) X(1299) X(1300) X(1301) X(1302) X(1303) X(1304) \
    X(1305) X(1306) X(1307) X(1308)

// Up-down buttons m_spin<id>; each is the buddy of the numeric edit before it.
#define NADRI_SPIN_IDS(X) \
    X(1224) X(1264) X(1265) X(1266) X(1267) X(1268) X(1269) X(1270) X(1271) X(1272) \
    X(1273) X(1274) X(1275) X(1276) X(1277) X(1278) X(1279) X(1280) X(1281) X(1282) \
    X(1283) X(1285) X(1286) X(1287) X(1289) X(1313) X(1314) X(1315) X(1316) X(1317) \
    X(1318) X(1319) X(1320) X(1321) X(1322) X(1323) X(1324) X(1325) X(1326) X(1327) \
    X(1328) X(1329) X(1330) X(1331)

// Check buttons m_chk<id> with values m_bCheck<id>: the values of the first
// list are exchanged before the numbers, those of the second after the strings.
#define NADRI_CHECK_IDS_FIRST(X) \
    X(1260) X(1376) X(1377) X(1378) X(1379) X(1380) X(1381) X(1382) X(1383) X(1384) \
    X(1261) X(1385) X(1386) X(1387) X(1388) X(1389) X(1390) X(1391) X(1392) X(1393)
#define NADRI_CHECK_IDS_LAST(X) \
    X(1402) X(1403) X(1404) X(1405) X(1406) X(1407) X(1408) X(1409)

// Drop-down combos used as record fields, m_cmbField<id>.
#define NADRI_FIELD_COMBO_IDS(X) \
    X(1258) X(1259) X(1262) X(1309) X(1310) X(1339) X(1340) X(1341) X(1342) X(1343) \
    X(1344) X(1345) X(1346) X(1347) X(1348) X(1349) X(1350) X(1351) X(1352) X(1353) \
    X(1354) X(1355) X(1356) X(1357) X(1358) X(1359) X(1360) X(1361) X(1362) X(1363) \
    X(1364) X(1365) X(1366) X(1367) X(1368) X(1369) X(1370) X(1371) X(1372) X(1373) \
    X(1374) X(1375)
// clang-format on

namespace nadri {

inline constexpr int FORM_CONTROL_COUNT = 253;
inline constexpr int IDC_TAB_PAGE = 1000;

// The form template, in creation order (it fixes the tab order and the
// buddy of each up-down). Design positions are empty: pages lay out by code.
const compat::forms::FormTemplate& NadriFormTemplate();

// Whether the form has a control of that id.
bool FormHasControl(int id);

// The up-down paired with a numeric edit, 0 for an id that is no numeric edit.
int SpinOfEdit(int editId);

}  // namespace nadri
