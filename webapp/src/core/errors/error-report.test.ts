import { afterEach, describe, expect, it, vi } from "vitest";
import { BoltwiseError } from "./boltwise-error";
import {
  captureWithTags,
  installErrorReporter,
  reportError,
  type ErrorReporter,
} from "./error-report";

describe("error report", () => {
  afterEach(() => {
    installErrorReporter(null);
  });

  function reporter() {
    const captureException = vi.fn<ErrorReporter["captureException"]>();
    installErrorReporter({ captureException });
    return captureException;
  }

  it("drops reports while no reporter is installed", () => {
    expect(() => reportError(new Error("x"), "Signin.handleSubmit")).not.toThrow();
  });

  it("sends a BoltwiseError as it is, with the page's context and the caller's fields", () => {
    const capture = reporter();
    const error = new BoltwiseError({
      message: "ERR_INVALID_CREDENTIALS",
      type: "UNAUTHORIZED",
      source: "INTERNAL",
    });

    reportError(error, "useAuth.signIn", { username: "jean" });

    expect(capture).toHaveBeenCalledWith(error, {
      extra: {
        error,
        context: "useAuth.signIn",
        timestamp: expect.any(String),
        url: window.location.href,
        userAgent: navigator.userAgent,
        username: "jean",
      },
    });
  });

  it.each<[unknown, string]>([
    [new Error("socket closed"), "socket closed"],
    ["plain text", "plain text"],
    [undefined, "Unknown error"],
  ])("describes any other failure (%s)", (failure, message) => {
    const capture = reporter();
    reportError(failure, "LostPassword.onSubmit");
    expect(capture.mock.calls[0]?.[1].extra?.["error"]).toEqual({
      message,
      type: "UNKNOWN",
      source: "CLIENT",
      timestamp: expect.any(String),
      statusCode: 500,
    });
  });

  it("never lets a broken reporter throw, and passes tags through", () => {
    installErrorReporter({
      captureException: () => {
        throw new Error("reporter down");
      },
    });
    expect(() => reportError(new Error("x"), "VerifyEmail.onSubmit")).not.toThrow();

    const capture = reporter();
    captureWithTags(new Error("boot"), { phase: "startup" });
    expect(capture).toHaveBeenCalledWith(expect.any(Error), { tags: { phase: "startup" } });
  });
});
