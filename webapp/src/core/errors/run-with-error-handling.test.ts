import { get } from "svelte/store";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { z } from "zod";
import { loadingCount } from "../api/loading";
import { setLanguage } from "../i18n/i18n";
import { notifications, removeToast } from "../notifications/notifications";
import { BoltwiseError } from "./boltwise-error";
import {
  ERROR_PRESETS,
  classifyError,
  runWithErrorHandling,
  type ErrorHandlingOptions,
} from "./run-with-error-handling";

const failure = (type: string, message = "ERR_SOMETHING") =>
  new BoltwiseError({ message, type, source: "INTERNAL", correlationId: "c1" });

const rawValidation = z.object({ name: z.string() }).safeParse({}).error;

function shown(): string[] {
  return get(notifications).map((item) => item.message);
}

describe("error-handling runner", () => {
  beforeAll(async () => {
    await setLanguage("en");
  });
  afterEach(() => {
    for (const { id } of get(notifications)) removeToast(id);
  });

  it("returns the data of a successful operation and balances the loading counter", async () => {
    const result = await runWithErrorHandling(async () => {
      expect(get(loadingCount)).toBe(1);
      return 42;
    });
    expect(result).toEqual({ success: true, data: 42 });
    expect(get(loadingCount)).toBe(0);
  });

  it.each<[string, unknown, string]>([
    ["VALIDATION", failure("VALIDATION"), "VALIDATION"],
    ["NETWORK_ERROR", failure("NETWORK_ERROR"), "NETWORK_ERROR"],
    ["UNAUTHORIZED", failure("UNAUTHORIZED"), "UNAUTHORIZED"],
    ["FORBIDDEN", failure("FORBIDDEN"), "FORBIDDEN"],
    ["NOT_FOUND", failure("NOT_FOUND"), "NOT_FOUND"],
    ["INTERNAL", failure("INTERNAL"), "INTERNAL"],
    ["CONFLICT uses the unknown strategy", failure("CONFLICT"), "UNKNOWN"],
    ["a raw schema failure", rawValidation, "VALIDATION"],
    ["an object with a path", { path: ["name"], message: "bad" }, "VALIDATION"],
    ["a fetch failure", new TypeError("Failed to fetch"), "NETWORK_ERROR"],
    ["a lost connection", new Error("Connection reset"), "NETWORK_ERROR"],
    ["anything else", new Error("undefined is not a function"), "UNKNOWN"],
  ])("classifies %s", (_, error, kind) => {
    expect(classifyError(error)).toBe(kind);
  });

  it("throws validation failures by default and notifies the others", async () => {
    const validation = failure("VALIDATION");
    await expect(runWithErrorHandling(() => Promise.reject(validation))).rejects.toBe(validation);
    expect(get(loadingCount)).toBe(0);

    const result = await runWithErrorHandling(() =>
      Promise.reject(failure("CONFLICT", "ERR_SLUG_RESERVED")),
    );
    expect(result).toEqual({
      success: false,
      error: {
        type: "CONFLICT",
        message: "ERR_SLUG_RESERVED",
        details: undefined,
        correlationId: "c1",
        timestamp: expect.any(String),
        source: "INTERNAL",
      },
    });
    expect(get(notifications)[0]).toMatchObject({
      type: "error",
      title: undefined,
      message: "This slug is reserved and cannot be used.",
    });
  });

  it("fills the failure result for errors that carry little", async () => {
    const result = await runWithErrorHandling(() => Promise.reject(new Error("")), {
      unknownErrorStrategy: "silent",
    });
    expect(result).toMatchObject({
      success: false,
      error: { type: "UNKNOWN", message: "An error occurred", source: "CLIENT" },
    });
  });

  type Case = [keyof typeof ERROR_PRESETS, unknown, "throw" | "toast" | "silent"];
  it.each<Case>([
    ["FORM_SUBMISSION", failure("VALIDATION"), "throw"],
    ["FORM_SUBMISSION", new TypeError("Failed to fetch"), "toast"],
    ["FORM_SUBMISSION", failure("FORBIDDEN"), "toast"],
    ["BACKGROUND_OPERATION", rawValidation, "toast"],
    ["BACKGROUND_OPERATION", new Error("odd"), "toast"],
    ["SILENT_WITH_NETWORK", failure("VALIDATION"), "silent"],
    ["SILENT_WITH_NETWORK", new TypeError("Failed to fetch"), "toast"],
    ["SILENT_WITH_NETWORK", failure("CONFLICT"), "silent"],
    ["SILENT_WITH_NETWORK", failure("NOT_FOUND"), "toast"],
    ["CRITICAL_OPERATION", new TypeError("network down"), "throw"],
    ["CRITICAL_OPERATION", failure("CONFLICT"), "throw"],
    ["CRITICAL_OPERATION", failure("INTERNAL"), "toast"],
  ])("%s: %o → %s", async (preset, error, strategy) => {
    const run = runWithErrorHandling(() => Promise.reject(error), ERROR_PRESETS[preset]);
    if (strategy === "throw") {
      await expect(run).rejects.toBe(error);
      return;
    }
    await expect(run).resolves.toMatchObject({ success: false });
    expect(shown()).toHaveLength(strategy === "toast" ? 1 : 0);
  });

  it("shows nothing when silent, and reads a raw schema failure's codes", async () => {
    const options: Partial<ErrorHandlingOptions> = {
      validationErrorStrategy: "toast",
      silent: true,
    };
    const result = await runWithErrorHandling(() => Promise.reject(rawValidation), options);
    expect(shown()).toEqual([]);
    expect(result.success).toBe(false);
    if (!result.success) expect(result.error.type).toBe("VALIDATION");
  });

  it("leaves the loading counter alone when asked", async () => {
    await runWithErrorHandling(async () => expect(get(loadingCount)).toBe(0), {
      showLoading: false,
    });
  });
});
