import { describe, expect, it } from "vitest";
import { Submission } from "./submission.svelte";

describe("form submission", () => {
  it("is busy while the action runs and keeps no error after success", async () => {
    const submission = new Submission();
    let release!: () => void;
    const running = submission.run(() => new Promise<void>((done) => (release = done)));
    expect(submission.busy).toBe(true);
    release();
    await expect(running).resolves.toBe(true);
    expect(submission.busy).toBe(false);
    expect(submission.error).toBeNull();
  });

  it("keeps the failure for the error box and clears it on the next attempt", async () => {
    const submission = new Submission();
    const failure = new Error("ERR_USERNAME_TAKEN");
    await expect(submission.run(() => Promise.reject(failure))).resolves.toBe(false);
    expect(submission.error).toBe(failure);
    expect(submission.busy).toBe(false);

    let seenDuringRetry: unknown = "unset";
    await submission.run(async () => {
      seenDuringRetry = submission.error;
    });
    expect(seenDuringRetry).toBeNull();
  });

  it("ignores a second press while the first is running", async () => {
    const submission = new Submission();
    let calls = 0;
    let release!: () => void;
    const first = submission.run(() => {
      calls += 1;
      return new Promise<void>((done) => (release = done));
    });
    await expect(submission.run(async () => void (calls += 1))).resolves.toBe(false);
    release();
    await first;
    expect(calls).toBe(1);
  });
});
