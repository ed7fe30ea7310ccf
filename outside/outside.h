// Small versions of the modules outside the system that the file menu runs by name.
#pragma once

namespace outside {

/// "__QMAR_L": the result listing of the area in user field 896.
int area_listing_main(int argc, char** argv);
/// "HX-DL": downloads the tagged files through the host and returns.
int download_main(int argc, char** argv);
/// "KALDORIN": the caller picks a file group (user field 937).
int group_chooser_main(int argc, char** argv);
/// "KALDOMEX": the caller picks an area of the current group (user field 896).
int area_chooser_main(int argc, char** argv);

}  // namespace outside
