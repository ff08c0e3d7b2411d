#!/usr/bin/env python3
# Writes the small zipped replies of the Water Quality Portal that the reply
# table tests read: made with Python's zipfile, not with the program's own
# zip library. Run it in this folder; the archives are committed.
import zipfile

COLUMNS = ["OrganizationIdentifier", "OrganizationFormalName", "MonitoringLocationIdentifier",
           "MonitoringLocationName", "MonitoringLocationTypeName", "HUCEightDigitCode", "LatitudeMeasure",
           "LongitudeMeasure", "CountryCode", "StateCode", "CountyCode"]
SITE = {"OrganizationIdentifier": "USGS-CA", "OrganizationFormalName": "USGS California Water Science Center",
        "MonitoringLocationIdentifier": "USGS-383000121300001", "MonitoringLocationName": "DEMO CR NR VALLEY CA",
        "MonitoringLocationTypeName": "River/Stream", "HUCEightDigitCode": "18020109",
        "LatitudeMeasure": "38.5", "LongitudeMeasure": "-121.5", "CountryCode": "US", "StateCode": "06",
        "CountyCode": "067"}
OTHER = dict(SITE, MonitoringLocationIdentifier="DVWA_WQX-510007", MonitoringLocationName="VALLEY WELL 7",
             MonitoringLocationTypeName="Well", LatitudeMeasure="38.75", LongitudeMeasure="-121.25")


def table(columns, rows, end="\n"):
    lines = ["\t".join(columns)] + ["\t".join(row.get(c, "") for c in columns) for row in rows]
    return end.join(lines) + end


def write(name, members):
    with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED) as archive:
        for member, data in members:
            archive.writestr(member, data.encode("utf-8") if isinstance(data, str) else data)


write("plain.zip", [("station.tsv", table(COLUMNS, [OTHER, SITE]))])
extra = ["ProviderName", "VerticalMeasure/MeasureValue"]
reordered = list(reversed(COLUMNS))
reordered.insert(3, extra[0])
write("reordered.zip", [("station.tsv", table(reordered + [extra[1]], [dict(OTHER, ProviderName="STORET"),
                                                                       dict(SITE, ProviderName="NWIS")]))])
quoted_site = {k: "\"" + v + "\"" for k, v in SITE.items()}
quoted_site["MonitoringLocationName"] = "\"DEMO CR AT \"\"THE NARROWS\"\" NR VALLEY CA\""
quoted_other = dict(OTHER, MonitoringLocationName="\"OLD MILL\" WELL 7")
write("quotes.zip", [("station.tsv", "\t".join("\"" + c + "\"" for c in COLUMNS) + "\n"
                      + "\n".join("\t".join(row[c] for c in COLUMNS) for row in (quoted_other, quoted_site))
                      + "\n")])
short = "\t".join(COLUMNS) + "\n" + "\t".join(OTHER[c] for c in COLUMNS) + "\n" + \
    "\t".join(SITE[c] for c in COLUMNS[:8]) + "\n"
write("short.zip", [("station.tsv", short)])
missing = [c for c in COLUMNS if c not in ("HUCEightDigitCode", "StateCode", "LatitudeMeasure")]
write("missing.zip", [("station.tsv", table(missing, [OTHER, SITE]))])
write("crlf.zip", [("station.tsv", table(COLUMNS, [OTHER, SITE], end="\r\n"))])
write("bom.zip", [("station.tsv", "\ufeff" + table(COLUMNS, [OTHER, dict(SITE, MonitoringLocationName="CAÑON CR")]))])
write("utf8.zip", [("station.tsv", table(COLUMNS, [OTHER, dict(SITE, MonitoringLocationName="CAÑON CR")]))])
write("bom-utf16.zip", [("station.tsv", ("\ufeff" + table(COLUMNS, [OTHER, SITE])).encode("utf-16-le"))])
write("two-members.zip", [("zz-station.tsv", table(COLUMNS, [OTHER, SITE])),
                          ("station.tsv", table(COLUMNS, [SITE, OTHER, SITE]))])
write("header-only.zip", [("station.tsv", table(COLUMNS, []))])
