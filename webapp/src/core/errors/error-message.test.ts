import { beforeAll, describe, expect, it } from "vitest";
import { setLanguage } from "../i18n/i18n";
import { BoltwiseError } from "./boltwise-error";
import { errorMessage } from "./error-message";

describe("message for an error", () => {
  beforeAll(async () => {
    await setLanguage("en");
  });

  it.each<[string, unknown, string]>([
    [
      "a translated code",
      { message: "ERR_NO_ENTRIES", type: "BAD_REQUEST" },
      "No entries to invoice.",
    ],
    [
      "an untranslated code on a VALIDATION error",
      { message: "ERR_NOT_IN_CATALOGUE", type: "VALIDATION" },
      "Invalid information",
    ],
    [
      "an untranslated code falls back to the type's title",
      { message: "ERR_NOT_IN_CATALOGUE", type: "CONFLICT" },
      "Conflict",
    ],
    [
      "a translated plain message",
      { message: "User not found", type: "NOT_FOUND" },
      "User not found.",
    ],
    [
      "the code when there is no message",
      { code: "AUTH_USER_NOT_FOUND", type: "UNAUTHORIZED" },
      "User not found.",
    ],
    [
      "the type when there is nothing else",
      { type: "NOT_FOUND" },
      "The requested item was not found.",
    ],
    [
      "a free text is shown as it is",
      new BoltwiseError({ message: "Printer offline", type: "TEAPOT", source: "CLIENT" }),
      "Printer offline",
    ],
    ["a plain error", new TypeError("Failed to fetch"), "Failed to fetch"],
    ["neither message nor known type", { type: "TEAPOT" }, "An teapot error occurred"],
    ["nothing at all", null, "An unknown error occurred"],
  ])("%s", (_, error, text) => {
    expect(errorMessage(error)).toBe(text);
  });

  it("speaks the interface language", async () => {
    await setLanguage("fr");
    expect(errorMessage({ message: "ERR_NO_ENTRIES", type: "BAD_REQUEST" })).toBe(
      "Aucune entrée à facturer.",
    );
    await setLanguage("en");
  });
});
