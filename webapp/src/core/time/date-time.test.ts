import { describe, expect, it } from "vitest";
import {
  formatDate,
  formatDateTime,
  formatTime,
  localToUniversal,
  nowIn,
  universalToLocal,
} from "./date-time";

const montreal = { dateFormat: "MM/DD/YYYY", timeFormat: "HH:mm", timezone: "America/Toronto" };

describe("date and time helpers", () => {
  it.each([
    // [instant, zone, date pattern, time pattern, expected]
    ["2026-03-08T06:30:00Z", "America/Toronto", "MM/DD/YYYY", "HH:mm", "03/08/2026 01:30"],
    ["2026-03-08T07:30:00Z", "America/Toronto", "MM/DD/YYYY", "HH:mm", "03/08/2026 03:30"],
    ["2026-11-01T05:30:00Z", "America/Toronto", "YYYY-MM-DD", "hh:mm A", "2026-11-01 01:30 AM"],
    ["2026-11-01T06:30:00Z", "America/Toronto", "YYYY-MM-DD", "hh:mm A", "2026-11-01 01:30 AM"],
    ["2026-07-01T22:15:00Z", "Asia/Tokyo", "DD/MM/YYYY", "HH:mm", "02/07/2026 07:15"],
    ["2026-07-01T12:00:00Z", "Pacific/Honolulu", "DD/MM/YYYY", "hh:mm A", "01/07/2026 02:00 AM"],
    ["2026-07-01T00:05:00Z", "Europe/Paris", "DD.MM.YYYY", "HH:mm", "01.07.2026 02:05"],
    ["2026-01-15T12:00:00Z", "UTC", "MM/DD/YYYY", "hh:mm A", "01/15/2026 12:00 PM"],
  ])("%s in %s writes %s %s as %s", (instant, timezone, dateFormat, timeFormat, expected) => {
    expect(formatDateTime(instant, { dateFormat, timeFormat, timezone })).toBe(expected);
  });

  it("formats the date and the time apart", () => {
    expect(formatDate("2026-12-31T23:30:00Z", montreal)).toBe("12/31/2026");
    expect(formatTime("2026-12-31T23:30:00Z", montreal)).toBe("18:30");
  });

  it.each([
    // Across the spring change in Toronto (02:00 → 03:00 on 8 March 2026).
    ["2026-03-07", "09:00", "America/Toronto", "2026-03-07T14:00:00.000Z"],
    ["2026-03-09", "09:00", "America/Toronto", "2026-03-09T13:00:00.000Z"],
    // East of Greenwich the UTC day is the day before.
    ["2026-07-02", "07:15", "Asia/Tokyo", "2026-07-01T22:15:00.000Z"],
    ["2026-10-25", "12:00", "Europe/Paris", "2026-10-25T11:00:00.000Z"],
    ["2026-07-01", "02:00", "Pacific/Honolulu", "2026-07-01T12:00:00.000Z"],
  ])("%s %s in %s is %s", (date, time, zone, expected) => {
    expect(localToUniversal(date, time, zone)).toBe(expected);
    expect(universalToLocal(expected, zone)).toEqual({ date, time });
  });

  it("moves a skipped wall-clock time forward by the gap", () => {
    expect(localToUniversal("2026-03-08", "02:30", "America/Toronto")).toBe(
      "2026-03-08T07:30:00.000Z",
    );
  });

  it("refuses what is not a date", () => {
    expect(() => localToUniversal("2026-3-8", "9:00", "UTC")).toThrow(RangeError);
    expect(() => formatDate("not a date", montreal)).toThrow(RangeError);
  });

  it("tells the current moment in a zone", () => {
    const now = new Date("2026-07-01T22:15:00Z");
    expect(nowIn("Asia/Tokyo", now)).toEqual({
      date: "2026-07-02",
      time: "07:15",
      isoString: "2026-07-01T22:15:00.000Z",
    });
  });
});
